#ifndef KVR2745_2_CONSTANTS_H
#define KVR2745_2_CONSTANTS_H

#include <chipconstants.h>

// KVR2745-2 (LIN 2.1): 18-bit EEPROM rows read and written whole as 24-bit
// values through LIN diagnostic frames, enhanced checksum.
inline ChipConstants kvr2745_2Constants()
{
    return {
        "pluginKVR2745_2",
        "A11",
        {{0xE9, 0x55},     // alternator 1: frame ids 0x29 / 0x15
         {0x6A, 0xD6}},    // alternator 2: frame ids 0x2A / 0x16
        {"VDAA", "VDAB", "OEM1", "OEM2"},
        LinConfigKind::Named,
        ChecksumModel::Enhanced,
        3,                 // bytes per row
        EepromAccess::DiagnosticFrames,
    };
}

#endif // KVR2745_2_CONSTANTS_H
