#ifndef KVR2745_2_CONSTANTS_H
#define KVR2745_2_CONSTANTS_H

#include <chips/eepromkvr2745_2.h>
#include <plugin/chipconstants.h>

// KVR2745-2 (LIN 2.1): 18-bit EEPROM rows read and written whole as 24-bit
// values through LIN diagnostic frames, enhanced checksum. Automatic loading
// takes a fixed configuration: alternator 1, "VDAA". Its register description
// names NAD 46H for alternator 1 and 47H for alternator 2.
inline ChipConstants kvr2745_2Constants()
{
    ChipConstants chip {
        "pluginKVR2745_2",
        "A11",
        {{0xE9, 0x55, 0x46},     // alternator 1: frame ids 0x29 / 0x15, NAD 0x46
         {0x6A, 0xD6, 0x47}},    // alternator 2: frame ids 0x2A / 0x16, NAD 0x47
        {"VDAA", "VDAB", "OEM1", "OEM2"},
        LinConfigKind::Named,
        ChecksumModel::Enhanced,
        3,                 // bytes per row
        EepromAccess::DiagnosticFrames,
    };
    chip.createEeprom = makeEeprom<EepromKVR2745_2>;
    chip.configuration = ConfigurationSource::Fixed;
    chip.lockBit = RowBit {7, 17};   // its detection reads no variant, only the lock
    chip.lowVoltageStopsDetection = true;
    chip.logNames = {"lin_variant: ", "get_lin_config: ", "eeprom_settings.lin_variant:"};
    return chip;
}

#endif // KVR2745_2_CONSTANTS_H
