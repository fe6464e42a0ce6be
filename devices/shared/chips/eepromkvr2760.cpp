#include "chips/eepromkvr2760.h"

namespace {

constexpr uint8_t addressReadBackCommand = 0xA0;
constexpr uint16_t addressRead = 0x3200;    // address register 0x32
constexpr int addressReadBacks = 16;
constexpr int statusPolls = 4;
constexpr uint16_t statusFaultBits = 0x06;
constexpr int entryPolls = 4;
constexpr uint8_t testModeState = 0x80;     // low byte of the state right after entry
constexpr uint8_t lowVoltageState = 0x88;   // the same with the voltage too low

const TestRegisterEeprom::Dialect kvr2760Dialect {
    ChecksumModel::Enhanced,
    3,          // answers a register read examines
    0x89,       // control: row selected for reading
    0x10,       // resting programming state
    TestModeEntry::registerEntry,
};

uint8_t lowByte(uint16_t word)
{
    return static_cast<uint8_t>(word & 0xFF);
}

} // namespace

EepromKvr2760::EepromKvr2760(const eeprom_settings_t &settings, ICommunication *profile,
                             IDevice *plugin)
    : TestRegisterEeprom(settings, profile, plugin, kvr2760Dialect)
{
}

// A poll without an answer is no good status.
bool EepromKvr2760::check_status(EEPROM::error_code &code, long &err)
{
    for (int poll = 0; poll < statusPolls; ++poll) {
        const std::optional<uint16_t> state = readState(err);
        if (state && (*state & statusFaultBits) == 0) {
            code = EEPROM::status_ok;
            return true;
        }
    }
    code = EEPROM::programming_error;
    return false;
}

TestRegisterEeprom::EntryOutcome EepromKvr2760::awaitEntry(long &err)
{
    std::optional<uint16_t> state;
    for (int poll = 0; poll < entryPolls; ++poll) {
        state = readState(err);
        // Programming needs the resting state written.
        if (state && lowByte(*state) == testModeState)
            return writeState(dialect.restingState, err) ? EntryOutcome::Entered
                                                          : EntryOutcome::Refused;
    }
    if (state && lowByte(*state) == lowVoltageState)
        return EntryOutcome::LowVoltage;
    return EntryOutcome::Refused;
}

// Only an answered read-back counts: a silent chip must not pass for row 0.
bool EepromKvr2760::confirmAddress(uint8_t address, long &err)
{
    for (int poll = 0; poll < addressReadBacks; ++poll) {
        const std::optional<uint16_t> echo = read_register(addressReadBackCommand, addressRead, err);
        if (echo && lowByte(*echo) == address)
            return true;
    }
    return false;
}
