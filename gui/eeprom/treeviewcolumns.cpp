/*
 * Computes the width a view's columns share and cuts shares of it from an exact long double
 * product.
 */
#include "eeprom/treeviewcolumns.h"

#include <QTreeView>

#include <limits>

namespace TreeViewColumns {

int sharedWidth(const QTreeView &view)
{
    // x() counts once per side: a view 500 wide at x 5 shares 490.
    return view.width() - 2 * view.x();
}

static_assert(std::numeric_limits<long double>::digits >= 64,
              "the product of a double and a width needs 64 bits to be exact");
int shareOf(double share, int width, int parts)
{
    return int(static_cast<long double>(share) * width / parts);
}

} // namespace TreeViewColumns
