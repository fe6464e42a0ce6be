/*
 * Two-level map lookups over a group's cells; the const finds keep reads from adding empty rows,
 * which operator[] in insert_cell does create on purpose.
 */
#include "eeprom/eeprom_group_t.h"

void EEPROM_GROUP_t::insert_cell(quint8 row_key, quint8 byte_key, EEPROM_CELL_t *cell)
{
    rows[row_key][byte_key] = cell;
}

EEPROM_CELL_t *EEPROM_GROUP_t::cell(quint8 row_key, quint8 byte_key) const
{
    const auto row = rows.constFind(row_key);
    if (row == rows.constEnd())
        return nullptr;
    return row->value(byte_key, nullptr);
}

int EEPROM_GROUP_t::row_size(quint8 row_key) const
{
    const auto row = rows.constFind(row_key);
    return row == rows.constEnd() ? 0 : row->size();
}
