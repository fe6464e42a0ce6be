/*
 * Converts between address-to-value maps and model_eeprom_root rows, always passing 0 as the first
 * argument. byAddress numbers a list from 0, store writes each entry through setRow, and of reads
 * every row back through a mask.
 */
#include "chiprows.h"

#include <eeprom/model_eeprom_root.h>

namespace ChipRows {

QMap<int, uint32_t> byAddress(const QList<quint32> &rows)
{
    QMap<int, uint32_t> map;
    for (int address = 0; address < rows.size(); ++address)
        map.insert(address, rows.at(address));
    return map;
}

void setRow(model_eeprom_root &model, int row, uint32_t value)
{
    // Bytes go lowest first, as many as the row holds: 0x1234 in a 2-byte row sets byte 0 to 0x34
    // and byte 1 to 0x12.
    for (int byte = 0; byte < model.get_row_size(0, uchar(row)); ++byte)
        model.set_byte(0, uchar(row), uchar(byte), uchar(value >> (8 * byte)));
}

void store(model_eeprom_root &model, const QMap<int, uint32_t> &rows)
{
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        setRow(model, row.key(), row.value());
}

QMap<int, uint32_t> of(const model_eeprom_root &model, uint32_t mask)
{
    QMap<int, uint32_t> rows;
    for (int row = 0; row < model.get_row_count(0); ++row)
        rows.insert(row, uint32_t(model.get_row_value(0, uchar(row))) & mask);
    return rows;
}

} // namespace ChipRows
