#ifndef QDNDTABLEWIDGET_H
#define QDNDTABLEWIDGET_H

#include <QList>
#include <QTableWidget>

#include <optional>

// A table whose rows the user reorders by dragging the selected rows to
// another place in the same table. Whole rows move: every cell and the row's
// header item. A selection with gaps arrives as one block, in its old order.
class QDndTableWidget : public QTableWidget
{
public:
    explicit QDndTableWidget(QWidget *parent = nullptr);
    ~QDndTableWidget() override;

    // Moves the selected rows to where a drop at `position` (viewport
    // coordinates) puts them: above a row when it is near that row's upper
    // edge, below it near its lower edge, and after the last row when it is on
    // a row's middle or on empty space. The moved rows stay selected. Returns
    // false and changes nothing when nothing is selected or the position lies
    // on a selected cell.
    bool moveSelectedRowsTo(const QPoint &position);

protected:
    void dropEvent(QDropEvent *event) override;

private:
    DropIndicatorPosition dropPositionAt(const QPoint &position, const QRect &rect,
                                         const QModelIndex &index) const;
    // The row the moved block goes before (rowCount() for the end), or nothing
    // when the drop is refused.
    std::optional<int> findDropTarget(const QPoint &position) const;
    QList<int> selectedRowNumbers() const;
    void moveRows(const QList<int> &rows, int dropRow);
};

#endif // QDNDTABLEWIDGET_H
