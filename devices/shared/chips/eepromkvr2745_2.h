#ifndef EEPROMKVR2745_2_H
#define EEPROMKVR2745_2_H

#include "protocol/diagnosticframeeeprom.h"

// EEPROM access of the KVR2745_2: 18-bit rows through LIN diagnostic frames.
// Its node address comes with set_frame_ids: 0x46 at alternator 1, 0x47 at
// alternator 2.
class EepromKVR2745_2 : public DiagnosticFrameEeprom
{
public:
    EepromKVR2745_2(const eeprom_settings_t &settings, ICommunication *profile, IDevice *plugin)
        : DiagnosticFrameEeprom(settings, profile, plugin, TestModeEntry::diagnosticEntry)
    {
    }
};

#endif // EEPROMKVR2745_2_H
