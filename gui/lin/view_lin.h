#ifndef VIEW_LIN_H
#define VIEW_LIN_H

#include <QModelIndex>
#include <QTreeView>

class model_lin_root;

// One direction's LIN frames on the LIN page: checkable frame rows with their
// byte and field rows, all expanded; field values are edited in place. The
// columns share the view's width, and the view says when a frame row's check
// box may have changed, so that the page can enable its buttons.
class view_lin : public QTreeView
{
    Q_OBJECT

public:
    explicit view_lin(QWidget *parent = nullptr);

    // Shows `model`, edits its fields with a model_delegate (the view's item
    // delegate from then on) and expands and spans its rows.
    void setModel(model_lin_root *model);

signals:
    // After a mouse button was released over a frame row (type FrameItem).
    void checkboxFrameToggled(int type);

private slots:
    // Expands the whole tree when `parent` is the root, then spans the rows.
    void setSpanSlot(QModelIndex parent = QModelIndex());

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

#endif // VIEW_LIN_H
