#include "eeprom/view_eeprom.h"

#include "eeprom/model_delegate.h"
#include "eeprom/model_eeprom_root.h"
#include "eeprom/treeviewcolumns.h"
#include "eeprom/treeviewrows.h"
#include "templates/item_roles.h"

#include <QHeaderView>
#include <QMouseEvent>

view_eeprom::view_eeprom(QWidget *parent)
    : QTreeView(parent)
{
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setAlternatingRowColors(true);
    // The columns keep the widths resizeEvent() gives them.
    header()->setStretchLastSection(false);
}

void view_eeprom::setModel(model_eeprom_root *model)
{
    QTreeView::setModel(model);
    setItemDelegate(new model_delegate(this));
    setSpanSlot();
}

// The view edits its current item only: editing starts from a double click or
// a key on it.
void view_eeprom::commitOpenEditor()
{
    QWidget *editor = state() == EditingState ? indexWidget(currentIndex()) : nullptr;
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void view_eeprom::setSpanSlot(QModelIndex parent)
{
    if (!parent.isValid())
        expandAll();
    TreeViewRows::spanRows(*this, parent);
}

// The standard handling runs first: it toggles a check box clicked on.
void view_eeprom::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    announceIfRegisterRow(indexAt(event->pos()));
}

// Any key counts, also one that only moves the current item onto a register row.
void view_eeprom::keyPressEvent(QKeyEvent *event)
{
    QTreeView::keyPressEvent(event);
    announceIfRegisterRow(currentIndex());
}

void view_eeprom::announceIfRegisterRow(const QModelIndex &index)
{
    if (TreeViewRows::isRowOfType(index, RegisterItem))
        emit checkboxFrameToggled(RegisterItem, index);
}

void view_eeprom::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    using namespace TreeViewColumns;
    const int width = sharedWidth(*this);
    // The register tree truncates the double product (0.3 of 500 is 150);
    // only the LIN views cut the exact product.
    setColumnWidth(0, int(kNameShare * width));
    setColumnWidth(1, int(kValueShare * width));
}
