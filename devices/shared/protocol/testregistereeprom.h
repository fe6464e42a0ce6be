#ifndef TESTREGISTEREEPROM_H
#define TESTREGISTEREEPROM_H

#include "protocol/linchecksum.h"
#include "protocol/linspieeprom.h"
#include "protocol/testmodeentry.h"

#include <optional>

// EEPROM access through the chip's test registers. Each register access is a
// four-byte LINSPI command frame published on the RX identifier; a read then
// fetches the chip's four-byte answer with a header on the TX identifier.
// Rows are 16 bits wide: bytes 0 and 1 sit in the data registers 0x33 and 0x34.
//
// The chips of this family differ in a few values (Dialect) and in how they
// confirm test-mode entry, a selected row and a good status: the subclasses.
class TestRegisterEeprom : public LinspiEeprom
{
public:
    // The values in which the chips of this family differ.
    struct Dialect {
        ChecksumModel checksum;         // of the command frames
        int attemptLimit;               // answers a register read examines
        uint8_t readControl;            // control value once a row is selected for reading
        uint8_t restingState;           // programming state after entry and after a low-voltage abort
        TestModeEntry::RegisterEntry entry;
    };

    bool enter_programming_mode(EEPROM::error_code &code, long &err) override;
    bool exit_programming_mode(EEPROM::error_code &code, long &err) override;
    bool select_address(int row, long &err) override;
    uint8_t read_byte(int byte, long &err) override;
    uint32_t read_row(int row, long &err) override;
    bool prepare_write(int row, long &err) override;
    bool write_byte(int byte, uint8_t value, long &err) override;
    bool write_row(int row, uint32_t value, long &err) override;
    // Whether both frames went out; the high byte is not sent after the low
    // one failed.
    bool write_word(uint16_t value, long &err) override;
    // Fails with programming_error when a frame that starts the programming
    // did not go out: the row was not programmed.
    bool wait_ready(EEPROM::error_code &code, long &err) override;

protected:
    // Refused also stands for an entry whose last frames did not go out.
    enum class EntryOutcome { Entered, LowVoltage, Refused };

    TestRegisterEeprom(const eeprom_settings_t &settings, ICommunication *profile,
                       IDevice *plugin, const Dialect &dialect);

    // After the entry check matched: wait for the chip to report test mode.
    virtual EntryOutcome awaitEntry(long &err) = 0;
    // After the row address was written: whether the chip took it.
    virtual bool confirmAddress(uint8_t address, long &err) = 0;

    // Whether the command frame went out.
    bool write_register(uint8_t command, uint16_t word, long &err);
    // The answer word; none, with err 1, when no examined attempt got a usable
    // answer. A failed exchange is one failed attempt.
    std::optional<uint16_t> read_register(uint8_t command, uint16_t word, long &err);

    // The programming-state register 0x3F.
    std::optional<uint16_t> readState(long &err);
    bool writeState(uint8_t value, long &err);

    const Dialect dialect;

private:
    LIN_FRAME_t commandFrame(uint8_t command, uint16_t word) const;
    bool writeControl(uint8_t value, long &err);
};

#endif // TESTREGISTEREEPROM_H
