/*
 * Shows the batch model in a tree with contiguous selection, edits fields through a model_delegate
 * and spans rows through TreeViewRows. After every resize, each column is fitted to its contents.
 * A mouse release over a frame row is reported only after the base view has handled the click.
 */
#include "lin/view_batch.h"

#include "eeprom/model_delegate.h"
#include "eeprom/treeviewrows.h"
#include "lin/model_lin_batch.h"
#include "templates/item_roles.h"

#include <QMouseEvent>

view_batch::view_batch(QWidget *parent)
    : QTreeView(parent)
{
    setSelectionMode(QAbstractItemView::ContiguousSelection);
}

void view_batch::setModel(model_lin_batch *model)
{
    QTreeView::setModel(model);
    setItemDelegate(new model_delegate(this));
    setSpanSlot();
}

void view_batch::setAutomaticColumnWidths()
{
    // A resize can come before setModel(); with no model there are no columns to fit.
    if (!model())
        return;
    for (int c = 0; c < model()->columnCount(); ++c)
        resizeColumnToContents(c);
}

void view_batch::setSpanSlot(QModelIndex parent)
{
    TreeViewRows::spanRows(*this, parent);
}

// The standard handling runs first: it toggles a check box clicked on.
void view_batch::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    if (TreeViewRows::isRowOfType(indexAt(event->pos()), FrameItem))
        emit checkboxFrameToggled(FrameItem);
}

void view_batch::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    setAutomaticColumnWidths();
}
