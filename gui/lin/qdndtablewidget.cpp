#include "lin/qdndtablewidget.h"

#include <QDropEvent>

#include <algorithm>
#include <set>

namespace {

// A row as it travels: its header item and one item (or none) per column.
struct TakenRow
{
    QTableWidgetItem *header = nullptr;
    QList<QTableWidgetItem *> cells;
};

} // namespace

QDndTableWidget::QDndTableWidget(QWidget *parent)
    : QTableWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
}

QDndTableWidget::~QDndTableWidget() = default;

bool QDndTableWidget::moveSelectedRowsTo(const QPoint &position)
{
    const QList<int> rows = selectedRowNumbers();
    const std::optional<int> dropRow = findDropTarget(position);
    if (rows.isEmpty() || !dropRow)
        return false;
    moveRows(rows, *dropRow);
    return true;
}

void QDndTableWidget::dropEvent(QDropEvent *event)
{
    const bool ownMove = event->source() == this
        && (event->dropAction() == Qt::MoveAction || dragDropMode() == QAbstractItemView::InternalMove);
    if (!ownMove) {
        QAbstractItemView::dropEvent(event);
        return;
    }
    if (event->isAccepted() || !(model()->supportedDropActions() & event->dropAction()))
        return;
    if (!moveSelectedRowsTo(event->pos()))
        return;
    // The rows are in place already. A drag that ends in a move makes the view
    // remove its selected rows afterwards, and those are now the moved ones:
    // the drop reports no action (a move-only drag cannot report a copy).
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

// The same bands Qt uses to draw the drop indicator, so that a drop lands
// where the indicator showed it: near the upper or lower edge of a row means
// between rows, the rest of the row means onto it.
QAbstractItemView::DropIndicatorPosition QDndTableWidget::dropPositionAt(
    const QPoint &position, const QRect &rect, const QModelIndex &index) const
{
    const int margin = qBound(2, qRound(rect.height() / 5.5), 12);
    if (position.y() - rect.top() < margin)
        return AboveItem;
    if (rect.bottom() - position.y() < margin)
        return BelowItem;
    if (!rect.contains(position, true))
        return OnViewport;
    if (model()->flags(index) & Qt::ItemIsDropEnabled)
        return OnItem;
    return position.y() < (rect.top() + rect.bottom()) / 2 ? AboveItem : BelowItem;
}

std::optional<int> QDndTableWidget::findDropTarget(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    if (!viewport()->rect().contains(position) || !visualRect(index).contains(position))
        return rowCount();
    switch (dropPositionAt(position, visualRect(index), index)) {
    case AboveItem:
        return index.row();
    case BelowItem:
        return index.row() + 1;
    default:
        break;
    }
    // Onto a row: the rows go to the end, unless the row is one of them.
    if (selectionModel()->isSelected(index))
        return std::nullopt;
    return rowCount();
}

// Rows with at least one selected cell that can be selected, ascending.
QList<int> QDndTableWidget::selectedRowNumbers() const
{
    std::set<int> rows;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        if (!range.isValid())
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column) {
                const Qt::ItemFlags flags = model()->flags(model()->index(row, column, range.parent()));
                if ((flags & Qt::ItemIsSelectable) && (flags & Qt::ItemIsEnabled))
                    rows.insert(row);
            }
        }
    }
    return QList<int>(rows.cbegin(), rows.cend());
}

// Takes the rows' items out, removes the rows from the highest down and puts
// the items back as one block before dropRow, a row number of the table as it
// was before the move.
void QDndTableWidget::moveRows(const QList<int> &rows, int dropRow)
{
    QList<TakenRow> taken;
    for (int row : rows) {
        TakenRow entry{takeVerticalHeaderItem(row), {}};
        for (int column = 0; column < columnCount(); ++column)
            entry.cells << takeItem(row, column);
        taken << entry;
    }
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        removeRow(*row);

    const auto rowsAbove = std::count_if(rows.cbegin(), rows.cend(), [dropRow](int row) { return row < dropRow; });
    const int first = dropRow - static_cast<int>(rowsAbove);
    clearSelection();
    for (int offset = 0; offset < taken.size(); ++offset) {
        const int row = first + offset;
        insertRow(row);
        setVerticalHeaderItem(row, taken.at(offset).header);
        for (int column = 0; column < taken.at(offset).cells.size(); ++column)
            setItem(row, column, taken.at(offset).cells.at(column));
        selectionModel()->select(model()->index(row, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}
