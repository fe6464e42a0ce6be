/*
 * Flattens an EEPROM model for comparison in tests: bytes() uses the model's group, row and byte
 * accessors, registerRows() uses its item tree, and byteText() formats a value as the register
 * template does.
 */
#include "eepromitems.h"

#include <eeprom/model_eeprom_root.h>

#include <QStandardItem>

namespace EepromItems {

QVector<uchar> bytes(const model_eeprom_root &model)
{
    QVector<uchar> all;
    for (int g = 0; g < model.get_group_count(); ++g) {
        for (int r = 0; r < model.get_row_count(g); ++r) {
            // Row size is asked per row, so rows of different widths add different numbers of
            // bytes.
            for (int b = 0; b < model.get_row_size(g, uchar(r)); ++b)
                all.append(model.get_byte(g, uchar(r), uchar(b)));
        }
    }
    return all;
}

QList<QStandardItem *> registerRows(const model_eeprom_root &model)
{
    QList<QStandardItem *> rows;
    for (int g = 0; g < model.rowCount(); ++g) {
        for (int r = 0; r < model.item(g)->rowCount(); ++r)
            rows.append(model.item(g)->child(r, 0));
    }
    return rows;
}

QString byteText(int value)
{
    // 10 becomes 0x0A; a value above 0xFF keeps all its digits.
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

} // namespace EepromItems
