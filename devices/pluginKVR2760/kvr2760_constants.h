#ifndef KVR2760_CONSTANTS_H
#define KVR2760_CONSTANTS_H

#include <chipconstants.h>

// KVR2760 (LIN 2.1): 16-bit EEPROM rows behind test registers, enhanced checksum.
inline ChipConstants kvr2760Constants()
{
    return {
        "pluginKVR2760",
        "B11",
        {{0xE9, 0x55},     // alternator 1: frame ids 0x29 / 0x15
         {0x6A, 0xD6}},    // alternator 2: frame ids 0x2A / 0x16
        {"A", "B"},
        LinConfigKind::Lettered,
        ChecksumModel::Enhanced,
        2,                 // bytes per row
        EepromAccess::TestRegisters,
    };
}

#endif // KVR2760_CONSTANTS_H
