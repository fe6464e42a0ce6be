#ifndef KVR2760_CONSTANTS_H
#define KVR2760_CONSTANTS_H

#include <chips/eepromkvr2760.h>
#include <plugin/chipconstants.h>

// KVR2760 (LIN 2.1): 16-bit EEPROM rows behind test registers, enhanced checksum.
// Automatic loading finds the alternator by asking the chip; the CFG bit (row 0,
// bit 7) gives the LIN variant and bit 15 of row 3 the NVM lock.
inline ChipConstants kvr2760Constants()
{
    ChipConstants chip {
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
    chip.createEeprom = makeEeprom<EepromKvr2760>;
    chip.configuration = ConfigurationSource::Detected;
    chip.variantBit = RowBit {0, 7};
    chip.lockBit = RowBit {3, 15};
    // The chip reports a too-low programming voltage at entry; no other
    // alternator can do better, so loading stops there.
    chip.lowVoltageStopsDetection = true;
    chip.logNames = {"lin_variant: ", "get_lin_config: ", "eeprom_settings.lin_variant:"};
    return chip;
}

#endif // KVR2760_CONSTANTS_H
