#ifndef EEPROMKVR2730_H
#define EEPROMKVR2730_H

#include "protocol/testregistereeprom.h"

// EEPROM access of the KVR2730: test registers with the classic checksum. The
// chip takes a selected row at once and reports test mode in bit 6 of its
// programming state.
class EepromKvr2730 : public TestRegisterEeprom
{
public:
    EepromKvr2730(const eeprom_settings_t &settings, ICommunication *profile, IDevice *plugin);

    // Reads the status register once; the chip reports nothing there to act on,
    // so only an unanswered read fails.
    bool check_status(EEPROM::error_code &code, long &err) override;

protected:
    EntryOutcome awaitEntry(long &err) override;
    bool confirmAddress(uint8_t address, long &err) override;
};

#endif // EEPROMKVR2730_H
