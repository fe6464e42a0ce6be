/*
 * Shows one direction's frame model fully expanded in a tree with contiguous selection and
 * alternating row colours, edits fields through a model_delegate, and spans rows through
 * TreeViewRows. On each resize, the columns are given fixed shares of the width that
 * TreeViewColumns reports. A mouse release over a frame row is reported once the base view has
 * handled it.
 */
#include "lin/view_lin.h"

#include "eeprom/model_delegate.h"
#include "eeprom/treeviewcolumns.h"
#include "eeprom/treeviewrows.h"
#include "lin/model_lin_root.h"
#include "templates/item_roles.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {

const double kFurtherColumnsShare = 0.34;   // split evenly among the columns after the value

} // namespace

view_lin::view_lin(QWidget *parent)
    : QTreeView(parent)
{
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setAlternatingRowColors(true);
    // The columns keep the widths resizeEvent() gives them.
    header()->setStretchLastSection(false);
}

void view_lin::setModel(model_lin_root *model)
{
    QTreeView::setModel(model);
    setItemDelegate(new model_delegate(this));
    setSpanSlot();
}

void view_lin::setSpanSlot(QModelIndex parent)
{
    if (!parent.isValid())
        expandAll();
    TreeViewRows::spanRows(*this, parent);
}

// The standard handling runs first: it toggles a check box clicked on.
void view_lin::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    if (TreeViewRows::isRowOfType(indexAt(event->pos()), FrameItem))
        emit checkboxFrameToggled(FrameItem);
}

void view_lin::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    using namespace TreeViewColumns;
    const int width = sharedWidth(*this);
    const int columns = header()->count();
    // With five columns, columns 0 and 1 each get the name share and the 0.34 share is split among
    // columns 2 to 4. With two columns, the value column gets the value share. With fewer than two
    // columns, the widths are left untouched.
    if (columns > 2) {
        setColumnWidth(0, shareOf(kNameShare, width));
        setColumnWidth(1, shareOf(kNameShare, width));
        for (int c = 2; c < columns; ++c)
            setColumnWidth(c, shareOf(kFurtherColumnsShare, width, columns - 2));
    } else if (columns == 2) {
        setColumnWidth(0, shareOf(kNameShare, width));
        setColumnWidth(1, shareOf(kValueShare, width));
    }
}
