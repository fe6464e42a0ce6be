/*
 * Recovers the bit layout of EEPROM fields through a model_eeprom_root's item tree and prints it
 * in the same text form as the expected fields. registerItems finds the byte items of group 0 that
 * belong to one row. bitsOfFields writes one bit of such a byte at a time and notes which fields
 * then show a non-zero value. measureRow turns those bits into "name position size" texts, with
 * positions counted across the row. Only group 0 is searched, and a probed byte is left at zero
 * afterwards.
 */
#include "eepromlayout.h"

#include <eeprom/model_eeprom_root.h>
#include <templates/item_roles.h>

namespace {

QString text(const QString &name, int position, int size, bool cached)
{
    // E.g. ("F", 3, 2, false) gives "F 3 2 not cached", and with cached set, "F 3 2".
    return QStringLiteral("%1 %2 %3%4").arg(name).arg(position).arg(size)
        .arg(cached ? QString() : QStringLiteral(" not cached"));
}

// The byte items of a row are the column-0 children of group 0 whose RowKeyRole equals the row
// key; a missing group gives an empty list.
QList<QStandardItem *> registerItems(const model_eeprom_root &model, int rowKey)
{
    QList<QStandardItem *> items;
    const QStandardItem *group = model.item(0, 0);
    for (int i = 0; group && i < group->rowCount(); ++i) {
        QStandardItem *item = group->child(i, 0);
        if (item && item->data(RowKeyRole).toInt() == rowKey)
            items << item;
    }
    return items;
}

// Which bits of one byte each of its fields covers, lowest bit first.
QVector<QList<int>> bitsOfFields(model_eeprom_root &model, int rowKey, QStandardItem *byteItem)
{
    const int byte = byteItem->data(ByteKeyRole).toInt();
    // One bit list per field child of the byte.
    QVector<QList<int>> bits(byteItem->rowCount());
    for (int bit = 0; bit < 8; ++bit) {
        model.set_byte(0, uchar(rowKey), uchar(byte), uchar(1u << bit));
        // The items are refreshed after each write so that the field value columns reflect the
        // single bit just set.
        model.update_items(0);
        for (int field = 0; field < byteItem->rowCount(); ++field) {
            if (byteItem->child(field, 1)->text().toInt() != 0)
                bits[field] << bit;
        }
    }
    // The byte is cleared, not restored, so any value it held before probing is lost.
    model.set_byte(0, uchar(rowKey), uchar(byte), 0);
    return bits;
}

} // namespace

QStringList EepromLayout::headers() { return {"Name", "Value", "Decoded"}; }
QStringList EepromLayout::groupTemplate() { return {"{{256}}", "", ""}; }
QStringList EepromLayout::rowTemplate() { return {"{{266}}", "", ""}; }
QStringList EepromLayout::fieldTemplate() { return {"{{278}}", "{{277}}", "{{279}}"}; }

QStringList EepromLayout::describe(const QVector<ExpectedField> &fields)
{
    QStringList texts;
    for (const ExpectedField &field : fields)
        texts << text(field.name, field.position, field.size, field.cached);
    return texts;
}

QStringList EepromLayout::measureRow(model_eeprom_root &model, int rowKey)
{
    QStringList texts;
    for (QStandardItem *byteItem : registerItems(model, rowKey)) {
        const int byte = byteItem->data(ByteKeyRole).toInt();
        const QVector<QList<int>> bits = bitsOfFields(model, rowKey, byteItem);
        for (int field = 0; field < bits.size(); ++field) {
            const QStandardItem *nameItem = byteItem->child(field, 0);
            // A field that covers no bit gets lowest -1 and size 0, so its text cannot match any
            // expected field.
            const int lowest = bits.at(field).isEmpty() ? -1 : bits.at(field).first();
            // E.g. byte 1 with bits 2 and 3 gives position 8 + 2 = 10 and size 2; a field counts
            // as cached when its name item carries an editor kind.
            texts << text(nameItem->text(), 8 * byte + lowest, bits.at(field).size(),
                          nameItem->data(EditorKindRole).isValid());
        }
    }
    return texts;
}

QStandardItem *EepromLayout::fieldItem(const model_eeprom_root &model, const QString &name,
                                       int column)
{
    const QStandardItem *group = model.item(0, 0);
    // Searches all rows of group 0 in order and returns the first field whose name matches; column
    // 1 is the raw value and column 2 the decoded text.
    for (int i = 0; group && i < group->rowCount(); ++i) {
        const QStandardItem *byteItem = group->child(i, 0);
        for (int field = 0; byteItem && field < byteItem->rowCount(); ++field) {
            if (byteItem->child(field, 0)->text() == name)
                return byteItem->child(field, column);
        }
    }
    return nullptr;
}
