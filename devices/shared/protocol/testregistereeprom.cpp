#include "protocol/testregistereeprom.h"

#include "protocol/linchecksum.h"

#include <interfaces/icommunication.h>

#include <QtDebug>

namespace {

// A test register and the command byte its accesses carry.
struct Register {
    uint8_t number;
    uint8_t command;
};

constexpr Register controlRegister {0x30, 0xC4};
constexpr Register addressRegister {0x32, 0xD4};
constexpr Register stateRegister {0x3F, 0xF4};
// Data bytes 0, 1 and 2 of the selected row.
constexpr Register dataRegisters[] = {{0x33, 0xF4}, {0x34, 0xC4}, {0x35, 0xD4}};
constexpr int dataRegisterCount = 3;

constexpr uint8_t startProgramming = 0x8C;  // control value: program the loaded row
constexpr int readyPolls = 16;
constexpr uint16_t busyBits = 0x0F;         // low nibble of the programming state
constexpr uint16_t lowVoltageBit = 0x08;

constexpr uint16_t writeWord(Register reg, uint8_t value)
{
    return static_cast<uint16_t>(0x8000 | reg.number << 8 | value);
}

constexpr uint16_t readWord(Register reg)
{
    return static_cast<uint16_t>(reg.number << 8);
}

bool isDataRegister(int byte)
{
    return byte >= 0 && byte < dataRegisterCount;
}

} // namespace

TestRegisterEeprom::TestRegisterEeprom(const eeprom_settings_t &settings,
                                       ICommunication *profile, IDevice *plugin,
                                       const Dialect &dialect)
    : LinspiEeprom(settings, profile, plugin)
    , dialect(dialect)
{
}

// Every frame of the entry sequence must go out; an attempt that lost one
// fails, and the next attempt starts afresh with the go-to-sleep.
bool TestRegisterEeprom::enter_programming_mode(EEPROM::error_code &code, long &err)
{
    const TestModeEntry::RegisterEntry &entry = dialect.entry;
    std::optional<uint16_t> check;
    if (goToSleep(err) && write_register(entry.first.command, entry.first.word, err)
        && write_register(entry.second.command, entry.second.word, err))
        check = read_register(entry.check.command, entry.check.word, err);
    if (check && (*check & entry.mask) == entry.mask) {
        switch (awaitEntry(err)) {
        case EntryOutcome::Entered:
            code = EEPROM::programming_mode_entered;
            return true;
        case EntryOutcome::LowVoltage:
            code = EEPROM::low_voltage;
            return false;
        case EntryOutcome::Refused:
            break;
        }
    }
    qWarning("Programming Mode enter failed! REG:\t0x%04x", unsigned(check.value_or(0)));
    code = EEPROM::programming_mode_failed;
    return false;
}

bool TestRegisterEeprom::exit_programming_mode(EEPROM::error_code &code, long &err)
{
    goToSleep(err);
    code = EEPROM::programming_mode_left;
    return true;
}

// The row is selected only when the address went out, the chip took it and
// the control frame that loads the row into the data registers went out too;
// otherwise the data registers still hold another row.
bool TestRegisterEeprom::select_address(int row, long &err)
{
    const auto address = static_cast<uint8_t>(row);
    if (!write_register(addressRegister.command, writeWord(addressRegister, address), err)
        || !confirmAddress(address, err) || !writeControl(dialect.readControl, err))
        return false;
    wait_ms(1);
    return true;
}

uint8_t TestRegisterEeprom::read_byte(int byte, long &err)
{
    if (!isDataRegister(byte))
        return 0;
    const Register reg = dataRegisters[byte];
    return static_cast<uint8_t>(read_register(reg.command, readWord(reg), err).value_or(0));
}

uint32_t TestRegisterEeprom::read_row(int, long &)
{
    return 0;
}

// Without the address the chip would program the bytes that follow into the
// row addressed before.
bool TestRegisterEeprom::prepare_write(int row, long &err)
{
    return write_register(addressRegister.command,
                          writeWord(addressRegister, static_cast<uint8_t>(row)), err);
}

bool TestRegisterEeprom::write_byte(int byte, uint8_t value, long &err)
{
    if (!isDataRegister(byte))
        return false;
    const Register reg = dataRegisters[byte];
    return write_register(reg.command, writeWord(reg, value), err);
}

bool TestRegisterEeprom::write_row(int, uint32_t, long &)
{
    return false;
}

bool TestRegisterEeprom::write_word(uint16_t value, long &err)
{
    const Register low = dataRegisters[0];
    const Register high = dataRegisters[1];
    return write_register(low.command, writeWord(low, value & 0xFF), err)
           && write_register(high.command, writeWord(high, value >> 8), err);
}

// A poll that got no answer shows neither ready nor low voltage: the chip is
// polled on, and a chip that never answers ends in the busy timeout.
bool TestRegisterEeprom::wait_ready(EEPROM::error_code &code, long &err)
{
    const Register byte2 = dataRegisters[2];
    if (!write_register(byte2.command, writeWord(byte2, 0), err)
        || !writeControl(startProgramming, err)) {
        code = EEPROM::programming_error;
        return false;
    }
    for (int poll = 1; poll <= readyPolls; ++poll) {
        const std::optional<uint16_t> state = readState(err);
        if (state && (*state & busyBits) == 0) {
            code = EEPROM::ready;
            return true;
        }
        if (poll == readyPolls)
            break;
        if (state && (*state & lowVoltageBit)) {
            code = EEPROM::low_voltage;
            writeState(dialect.restingState, err);
            return false;
        }
    }
    code = EEPROM::busy_timeout;
    return false;
}

bool TestRegisterEeprom::write_register(uint8_t command, uint16_t word, long &err)
{
    LIN_FRAME_t request = commandFrame(command, word);
    const bool sent = profile->send(request, err, 0);
    logCommand(request.data);
    return sent;
}

// Every attempt re-sends the command and fetches a fresh answer. An answer
// that did not arrive whole, carries a wrong checksum or is all zero fails
// its attempt; the answer of the exchange after the last examined one is not
// looked at.
std::optional<uint16_t> TestRegisterEeprom::read_register(uint8_t command, uint16_t word,
                                                          long &err)
{
    LIN_FRAME_t request = commandFrame(command, word);
    for (int attempt = 0;; ++attempt) {
        if (attempt > 0)
            logResponseFailure(attempt);
        LIN_FRAME_t answer = frame(LinFrameTx, tx_id, 4);
        const bool received = profile->sendreceive(request, answer, err, 0);
        if (attempt == dialect.attemptLimit)
            break;
        if (usable(received, answer, dialect.checksum)) {
            logExchange(request.data, answer.data);
            err = 0;
            return uint16_t(answer.data[0] << 8 | answer.data[1]);
        }
    }
    err = 1;
    return std::nullopt;
}

std::optional<uint16_t> TestRegisterEeprom::readState(long &err)
{
    return read_register(stateRegister.command, readWord(stateRegister), err);
}

bool TestRegisterEeprom::writeState(uint8_t value, long &err)
{
    return write_register(stateRegister.command, writeWord(stateRegister, value), err);
}

bool TestRegisterEeprom::writeControl(uint8_t value, long &err)
{
    return write_register(controlRegister.command, writeWord(controlRegister, value), err);
}

// Byte 3 repeats word bits 14-10 in its bits 7-3 above the constant 6.
LIN_FRAME_t TestRegisterEeprom::commandFrame(uint8_t command, uint16_t word) const
{
    LIN_FRAME_t request = frame(LinFrameRx, rx_id, 4);
    request.data[0] = command;
    request.data[1] = static_cast<uint8_t>(word >> 8);
    request.data[2] = static_cast<uint8_t>(word & 0xFF);
    request.data[3] = static_cast<uint8_t>(((word >> 7) & 0xF8) | 0x06);
    request.checksum = LinChecksum::compute(request, dialect.checksum);
    return request;
}
