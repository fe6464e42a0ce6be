#ifndef TREEVIEWCOLUMNS_H
#define TREEVIEWCOLUMNS_H

class QTreeView;

// How the register tree and the LIN page's frame views share their width
// among their columns.
namespace TreeViewColumns {

// Shares of the width the columns split (sharedWidth).
const double kNameShare = 0.3;
const double kValueShare = 0.69;

// The view's width less its offset in its parent on both sides.
int sharedWidth(const QTreeView &view);

// A share of the width, cut toward zero from the exact product of the share's
// double value and the width: 0.3 of 500 pixels is 149, since the double 0.3
// lies just below 0.3, although a double product would round up to 150.
int shareOf(double share, int width, int parts = 1);

} // namespace TreeViewColumns

#endif // TREEVIEWCOLUMNS_H
