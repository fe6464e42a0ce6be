#ifndef LINVIEWROWS_H
#define LINVIEWROWS_H

#include <QModelIndex>
#include <QPoint>

class QTreeView;

// What the LIN page's frame and batch views share about their rows.
namespace LinViewRows {

// Lets every row under `parent`, and under each of those in turn, span its
// first column across the row when its other columns show no text.
void spanRows(QTreeView &view, const QModelIndex &parent);

// True when a frame row (one with a check box that chooses it) lies at `pos`
// of the view's viewport.
bool isFrameRowAt(const QTreeView &view, const QPoint &pos);

} // namespace LinViewRows

#endif // LINVIEWROWS_H
