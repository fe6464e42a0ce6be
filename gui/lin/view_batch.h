#ifndef VIEW_BATCH_H
#define VIEW_BATCH_H

#include <QModelIndex>
#include <QTreeView>

class model_lin_batch;

// The LIN page's batch: checkable frame and delay rows, the frames' byte and
// field rows under them. Every column fits its contents.
class view_batch : public QTreeView
{
    Q_OBJECT

public:
    explicit view_batch(QWidget *parent = nullptr);

    // Shows `model`, edits its fields with a model_delegate (the view's item
    // delegate from then on) and spans its rows.
    void setModel(model_lin_batch *model);

signals:
    // After a mouse button was released over a frame row (type FrameItem).
    void checkboxFrameToggled(int type);

public slots:
    void setAutomaticColumnWidths();

private slots:
    void setSpanSlot(QModelIndex parent = QModelIndex());

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

#endif // VIEW_BATCH_H
