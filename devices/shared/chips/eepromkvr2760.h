#ifndef EEPROMKVR2760_H
#define EEPROMKVR2760_H

#include "protocol/testregistereeprom.h"

// EEPROM access of the KVR2760: test registers with the enhanced checksum and
// fewer read attempts. The chip echoes a selected row address, which is read
// back before the row is used, and reports status faults in its programming
// state.
class EepromKvr2760 : public TestRegisterEeprom
{
public:
    EepromKvr2760(const eeprom_settings_t &settings, ICommunication *profile, IDevice *plugin);

    // Polls the programming state until it shows no status fault.
    bool check_status(EEPROM::error_code &code, long &err) override;

protected:
    EntryOutcome awaitEntry(long &err) override;
    bool confirmAddress(uint8_t address, long &err) override;
};

#endif // EEPROMKVR2760_H
