/*
 * Draws and edits the value column of the register tree from item roles that the tree view sets
 * up. ShowValueRole decides whether anything is drawn. ShowDecodedRole chooses between a hex word
 * and the text that FieldValueRole selects from DecodingListRole. Editing uses a combo box over
 * DecodingListRole whose current index is the field value. Each activation commits at once through
 * emitCommitData, so setModelData writes the list and index back to the item.
 */
#include "testinterface/qttestinterfacedelegate.h"

#include "testinterface/testinterfaceroles.h"
#include "testinterface/testinterfaceword.h"
#include "testinterface/testregisteritems.h"

#include <QComboBox>

namespace {

QString valueText(const QModelIndex &index)
{
    // Registers and subregisters carry ShowDecodedRole false and show their int display value
    // through TestInterfaceWord::hexText at width 4. Fields show the entry of their decoding list
    // that their field value selects.
    if (!index.data(ShowDecodedRole).toBool())
        return TestInterfaceWord::hexText(index.data(Qt::DisplayRole).toInt(), 4);
    return TestRegisterItems::valueText(index.data(DecodingListRole).toStringList(),
                                        index.data(FieldValueRole).toInt());
}

} // namespace

QtTestInterfaceDelegate::QtTestInterfaceDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void QtTestInterfaceDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    if (index.column() != kValueColumn) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    // Rows with ShowValueRole false, such as registers with subregisters, get an empty value cell.
    if (!index.data(ShowValueRole).toBool())
        return;
    const QStyleOptionViewItem itemOption = setOptions(index, option);
    drawDisplay(painter, itemOption, itemOption.rect, valueText(index));
    drawFocus(painter, itemOption, itemOption.rect);
}

QWidget *QtTestInterfaceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                               const QModelIndex &index) const
{
    if (index.column() != kValueColumn)
        return nullptr;
    // An editor opens only on items with the editable flag, which only writable fields get. The
    // list is filled again in setEditorData.
    auto *combo = new QComboBox(parent);
    combo->addItems(index.data(DecodingListRole).toStringList());
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &QtTestInterfaceDelegate::emitCommitData);
    return combo;
}

void QtTestInterfaceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (index.column() != kValueColumn || !combo) {
        QItemDelegate::setEditorData(editor, index);
        return;
    }
    combo->clear();
    combo->addItems(index.data(DecodingListRole).toStringList());
    combo->setCurrentIndex(index.data(FieldValueRole).toInt());
}

void QtTestInterfaceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                           const QModelIndex &index) const
{
    if (index.column() == 0)
        return;
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (index.column() != kValueColumn || !combo) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    // Both roles are written back, and each setData emits itemChanged on the value column, which
    // makes the tree view rebuild the row's value.
    model->setData(index, texts, DecodingListRole);
    model->setData(index, combo->currentIndex(), FieldValueRole);
}

void QtTestInterfaceDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                   const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

// A choice is written to the row as soon as it is made; the editor stays open
// until the view closes it.
void QtTestInterfaceDelegate::emitCommitData()
{
    if (auto *editor = qobject_cast<QWidget *>(sender()))
        emit commitData(editor);
}
