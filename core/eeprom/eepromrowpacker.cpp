/*
 * Packing state for one row; finish stores the current cell under first_byte_key plus the count of
 * bytes opened.
 */
#include "eeprom/eepromrowpacker.h"
#include "eeprom/eepromrecordpool.h"


EepromRowPacker::EepromRowPacker(EEPROM_GROUP_t &group, quint8 row_key, quint8 first_byte_key)
    : group(group), row_key(row_key), first_byte_key(first_byte_key),
      current(EepromRecordPool::new_cell())
{
}

int EepromRowPacker::make_room(quint8 size)
{
    // Widths 3, 4, 2: adding the 2 would make 9 bits, so the first byte is stored and the 2 opens
    // byte 1.
    if (used + size > kBitsPerByte) {
        finish();
        current = EepromRecordPool::new_cell();
        ++opened;
        used = 0;
        next_field_key = 0;
    }
    return opened;
}

void EepromRowPacker::add(EEPROM_FIELD_t *field)
{
    current->fields.insert(next_field_key++, field);
    used += field->size;
}

void EepromRowPacker::finish()
{
    group.insert_cell(row_key, static_cast<quint8>(first_byte_key + opened), current);
}
