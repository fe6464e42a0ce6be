#ifndef EEPROMRECORDPOOL_H
#define EEPROMRECORDPOOL_H

#include "eeprom/eeprom_group_t.h"

// Allocates the EEPROM records. Models, their copies and running transfers
// share the records without knowing who uses them last, so no record is ever
// freed: the pool keeps every one of them until the process ends.
class EepromRecordPool
{
public:
    static EEPROM_GROUP_t *new_group();
    static EEPROM_CELL_t *new_cell();
    static EEPROM_FIELD_t *new_field();
};

#endif // EEPROMRECORDPOOL_H
