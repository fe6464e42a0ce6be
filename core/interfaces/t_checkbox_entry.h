#ifndef T_CHECKBOX_ENTRY_H
#define T_CHECKBOX_ENTRY_H

#include <cstdint>

// One EEPROM position (row key, byte key) of a transfer's selection list.
// Programs and plug-ins share this record: keep its layout.
struct t_checkbox_entry {
    int32_t checked = 0;            // exactly 1: the position takes part in the transfer
    int32_t row_key = 0;
    int32_t byte_key = 0;
    int32_t reserved = 0;           // always 0
    bool result = false;            // set by a write: false programmed, true failed
};

#endif // T_CHECKBOX_ENTRY_H
