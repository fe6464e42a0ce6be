#ifndef TREEVIEWROWS_H
#define TREEVIEWROWS_H

#include <QModelIndex>

class QTreeView;

// What the register tree and the LIN page's frame and batch views share about
// their rows.
namespace TreeViewRows {

// Lets every row under `parent`, and under each of those in turn, span its
// first column across the row when its other columns show no text.
void spanRows(QTreeView &view, const QModelIndex &parent);

// True when `index` lies on a row of the given kind (ItemTypeRole, e.g. a
// register row with its check box).
bool isRowOfType(const QModelIndex &index, int type);

} // namespace TreeViewRows

#endif // TREEVIEWROWS_H
