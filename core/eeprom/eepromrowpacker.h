#ifndef EEPROMROWPACKER_H
#define EEPROMROWPACKER_H

#include "eeprom/eeprom_group_t.h"

// Packs the fields of one register row into bytes, in description order:
// a field that no longer fits beside the fields of the current byte (their
// widths summing to more than 8) closes that byte and opens the next one.
// So the running sum of the widths decides a field's byte, not its position.
class EepromRowPacker
{
public:
    EepromRowPacker(EEPROM_GROUP_t &group, quint8 row_key, quint8 first_byte_key);

    // Opens a new byte when a field of `size` bits does not fit into the
    // current one; returns how many bytes were opened after the first.
    int make_room(quint8 size);

    // Adds the field to the current byte under the next field key.
    void add(EEPROM_FIELD_t *field);

    // Stores the current byte, also when it holds no field.
    void finish();

private:
    EEPROM_GROUP_t &group;
    quint8 row_key;
    quint8 first_byte_key;
    int opened = 0;
    int used = 0;                   // bits taken in the current byte
    quint8 next_field_key = 0;
    EEPROM_CELL_t *current;
};

#endif // EEPROMROWPACKER_H
