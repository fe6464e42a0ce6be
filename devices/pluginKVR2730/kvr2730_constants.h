#ifndef KVR2730_CONSTANTS_H
#define KVR2730_CONSTANTS_H

#include <chips/eepromkvr2730.h>
#include <plugin/chipconstants.h>

// KVR2730 (LIN-VDA): 16-bit EEPROM rows behind test registers, classic checksum.
// Automatic loading finds the alternator by asking the chip; the CFG bit (row 0,
// bit 7) gives the LIN variant and bit 15 of row 3 the NVM lock.
inline ChipConstants kvr2730Constants()
{
    ChipConstants chip {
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
    chip.createEeprom = makeEeprom<EepromKvr2730>;
    chip.configuration = ConfigurationSource::Detected;
    chip.variantBit = RowBit {0, 7};
    chip.lockBit = RowBit {3, 15};
    // The chip reports a too-low voltage at entry as a refused entry: the next
    // alternator is tried.
    chip.lowVoltageStopsDetection = false;
    chip.logNames = {"uLinVersion: ", "getLINVersion: ", "configEeprom.lin_variant:"};
    return chip;
}

#endif // KVR2730_CONSTANTS_H
