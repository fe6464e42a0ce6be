#include "eeprom/view_eeprom.h"

#include "eeprom/model_delegate.h"
#include "eeprom/model_eeprom_root.h"
#include "templates/item_roles.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {

// Shares of the width left of the view's own margin in its parent.
const double kNameColumnShare = 0.3;
const double kValueColumnShare = 0.69;

} // namespace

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
    if (!model())
        return;
    for (int r = 0; r < model()->rowCount(parent); ++r) {
        setSpanSlot(model()->index(r, 0, parent));
        setFirstColumnSpanned(r, parent, otherColumnsEmpty(r, parent));
    }
}

bool view_eeprom::otherColumnsEmpty(int row, const QModelIndex &parent) const
{
    for (int c = 1; c < model()->columnCount(parent); ++c) {
        if (!model()->index(row, c, parent).data(Qt::DisplayRole).toString().isEmpty())
            return false;
    }
    return true;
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
    if (index.isValid() && index.data(ItemTypeRole).toInt() == RegisterItem)
        emit checkboxFrameToggled(RegisterItem, index);
}

void view_eeprom::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    const int width = this->width() - 2 * x();
    setColumnWidth(0, int(kNameColumnShare * width));
    setColumnWidth(1, int(kValueColumnShare * width));
}
