/*
 * Edits a field in place from its item roles. createEditor picks a combo or spin box,
 * setEditorData loads DecodingIndexRole into it, and setModelData writes the edited value into
 * every column of the row and emits fieldDataUpdated. A combo's activated signal goes through
 * emit_CommitData, which sets committingChoice only while commitData is emitted, so only a user's
 * choice is stored.
 */
#include "eeprom/model_delegate.h"

#include "templates/item_roles.h"

#include <QComboBox>
#include <QSpinBox>

namespace {

const int kRowHeight = 15;            // pixels
const int kMinimumEditorWidth = 200;  // pixels
const int kByteMaximum = 255;
const int kWidestField = 30;          // bits: keeps 2^width - 1 within an int

// A spin box covers the values the field can hold; an item that names no
// width (the LIN views) is a byte.
int spinMaximum(const QModelIndex &index)
{
    const QVariant width = index.data(FieldWidthRole);
    if (!width.isValid())
        return kByteMaximum;
    // Width 4 gives (1 << 4) - 1 = 15; a width of 40 is clamped to 30, giving 1073741823; a
    // negative width becomes 0, so the maximum is 0.
    return (1 << qBound(0, width.toInt(), kWidestField)) - 1;
}

QComboBox *valueListEditor(QWidget *parent, const QModelIndex &index)
{
    const QStringList texts = index.data(DecodingTextsRole).toStringList();
    const QVariantList values = index.data(DecodingValuesRole).toList();
    auto *combo = new QComboBox(parent);
    for (int i = 0; i < texts.size(); ++i)
        combo->addItem(texts.at(i), values.value(i, i).toInt());
    return combo;
}

} // namespace

model_delegate::model_delegate(QObject *parent)
    : QItemDelegate(parent)
{
}

QSize model_delegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Only the height is fixed; the width stays the base delegate's.
    return QSize(QItemDelegate::sizeHint(option, index).width(), kRowHeight);
}

QWidget *model_delegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                      const QModelIndex &index) const
{
    // Other rows and read-only fields get no editor and cannot be edited.
    if (index.data(ItemTypeRole).toInt() != FieldItem || !index.data(FieldEditableRole).toBool())
        return nullptr;
    switch (index.data(EditorKindRole).toInt()) {
    case ComboEditor: {
        QComboBox *combo = valueListEditor(parent, index);
        // createEditor is const, but the slot must change committingChoice, hence the cast.
        connect(combo, QOverload<int>::of(&QComboBox::activated), const_cast<model_delegate *>(this),
                &model_delegate::emit_CommitData);
        return combo;
    }
    case SpinEditor:
        return new QSpinBox(parent);
    default:
        return nullptr;
    }
}

void model_delegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const int current = index.data(DecodingIndexRole).toInt();
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        combo->setCurrentIndex(current);
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        // The maximum is set before the value because setValue clamps to the current range: with
        // the default maximum of 99, a stored 200 would become 99.
        spin->setMaximum(spinMaximum(index));
        spin->setMinimum(0);
        spin->setValue(current);
    }
}

void model_delegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    auto *spin = qobject_cast<QSpinBox *>(editor);
    // Qt also commits when an editor loses focus; for a combo box that is not a choice.
    if (combo && !committingChoice)
        return;
    if (index.data(ItemTypeRole).toInt() == FieldItem && (combo || spin)) {
        // A combo stores its entry's position, the same index setEditorData restored, not the
        // value kept as the entry's data.
        const int value = combo ? combo->currentIndex() : spin->value();
        const QModelIndex parent = index.parent();
        for (int c = 0; c < model->columnCount(parent); ++c)
            model->setData(model->index(index.row(), c, parent), value, DecodingIndexRole);
        // Passes -1 for both positions, the signal's defaults.
        emit const_cast<model_delegate *>(this)->fieldDataUpdated(-1, -1);
    }
    QItemDelegate::setModelData(editor, model, index);
}

void model_delegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                          const QModelIndex &) const
{
    const QRect cell = option.rect;
    editor->setGeometry(cell.left(), cell.top(), qMax(cell.width(), kMinimumEditorWidth), cell.height());
}

void model_delegate::emit_CommitData()
{
    // True only while commitData is being emitted; the view calls setModelData from that emission,
    // and a later focus-loss commit finds it false.
    committingChoice = true;
    emit commitData(qobject_cast<QWidget *>(sender()));
    committingChoice = false;
}
