#ifndef KVR2730_CONSTANTS_H
#define KVR2730_CONSTANTS_H

#include <chipconstants.h>

// KVR2730 (LIN-VDA): 16-bit EEPROM rows behind test registers, classic checksum.
inline ChipConstants kvr2730Constants()
{
    return {
        "pluginKVR2730",
        "B12",
        {{0xE9, 0x55},     // alternator 1: frame ids 0x29 / 0x15
         {0x6A, 0xD6}},    // alternator 2: frame ids 0x2A / 0x16
        {"A", "B"},
        LinConfigKind::Lettered,
        ChecksumModel::Classic,
        2,                 // bytes per row
        EepromAccess::TestRegisters,
    };
}

#endif // KVR2730_CONSTANTS_H
