#ifndef KVR2745_CONSTANTS_H
#define KVR2745_CONSTANTS_H

#include "kvr2730_constants.h"

#include <chips/eepromkvr2745.h>

// KVR2745 (LIN-WTS) is a KVR2730 with its own design step and alternator-1 frames.
inline ChipConstants kvr2745Constants()
{
    ChipConstants chip = kvr2730Constants();
    chip.fileName = "pluginKVR2745";
    chip.designStep = "A11";
    chip.alternators[0] = {0x20, 0xD8};   // frame ids 0x20 / 0x18
    chip.createEeprom = makeEeprom<EepromKvr2745>;
    return chip;
}

#endif // KVR2745_CONSTANTS_H
