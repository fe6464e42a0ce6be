#include "chips/eepromkvr2730.h"

namespace {

constexpr uint8_t statusCommand = 0xD4;
constexpr uint16_t statusRead = 0x3100;     // status register 0x31
constexpr int entryPolls = 4;
constexpr uint16_t testModeBit = 0x40;      // programming state right after entry
constexpr uint8_t entryState = 0x80;        // written before the resting state

const TestRegisterEeprom::Dialect kvr2730Dialect {
    ChecksumModel::Classic,
    5,          // answers a register read examines
    0x81,       // control: row selected for reading
    0x90,       // resting programming state
    TestModeEntry::registerEntry,
};

} // namespace

EepromKvr2730::EepromKvr2730(const eeprom_settings_t &settings, ICommunication *profile,
                             IDevice *plugin)
    : TestRegisterEeprom(settings, profile, plugin, kvr2730Dialect)
{
}

// The status holds nothing to act on, but a chip that gave no answer has not
// shown a good one either.
bool EepromKvr2730::check_status(EEPROM::error_code &code, long &err)
{
    if (!read_register(statusCommand, statusRead, err)) {
        code = EEPROM::programming_error;
        return false;
    }
    code = EEPROM::status_ok;
    return true;
}

TestRegisterEeprom::EntryOutcome EepromKvr2730::awaitEntry(long &err)
{
    for (int poll = 0; poll < entryPolls; ++poll) {
        const std::optional<uint16_t> state = readState(err);
        // Programming needs the resting state written: without it no row
        // would ever be programmed.
        if (state && (*state & testModeBit)) {
            if (writeState(entryState, err) && writeState(dialect.restingState, err))
                return EntryOutcome::Entered;
            return EntryOutcome::Refused;
        }
    }
    return EntryOutcome::Refused;
}

bool EepromKvr2730::confirmAddress(uint8_t, long &)
{
    return true;
}
