#ifndef EEPROM_CELL_T_H
#define EEPROM_CELL_T_H

#include "eeprom/eeprom_field_t.h"

#include <QMap>

// One byte of a register row. Allocated by the description readers and
// shared by every model copy; transfers write `value` from worker threads.
struct EEPROM_CELL_t {
    quint8 value = 0;
    // Field key (0, 1, 2, ... in description order) -> field; the key is also
    // the row of the field under its register row in the tree.
    QMap<quint8, EEPROM_FIELD_t *> fields;
};

#endif // EEPROM_CELL_T_H
