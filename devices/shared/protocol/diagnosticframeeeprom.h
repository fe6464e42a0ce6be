#ifndef DIAGNOSTICFRAMEEEPROM_H
#define DIAGNOSTICFRAMEEEPROM_H

#include "protocol/linspianswer.h"
#include "protocol/linspicommand.h"
#include "protocol/linspieeprom.h"
#include "protocol/testmodeentry.h"

#include <optional>

// EEPROM access through LIN diagnostic frames: each LINSPI command travels in
// a master request (identifier 0x3C) addressed by the node address, and the
// chip answers in the slave response (protected identifier 0x7D) with the
// row value and a status byte. Rows are read and written whole; the byte-wise
// steps do nothing.
class DiagnosticFrameEeprom : public LinspiEeprom
{
public:
    // Also stores the checksum model of the master requests (1 enhanced,
    // anything else classic) and the node address.
    void set_frame_ids(uint8_t rxId, uint8_t txId, int32_t checksumModel, uint8_t nad) override;
    bool enter_programming_mode(EEPROM::error_code &code, long &err) override;
    bool exit_programming_mode(EEPROM::error_code &code, long &err) override;
    bool select_address(int row, long &err) override;
    uint8_t read_byte(int byte, long &err) override;
    // 0 with err 1 when the chip gave no usable answer; err 5 when the answer
    // flags a too-low programming voltage.
    uint32_t read_row(int row, long &err) override;
    bool check_status(EEPROM::error_code &code, long &err) override;
    bool prepare_write(int row, long &err) override;
    bool write_byte(int byte, uint8_t value, long &err) override;
    // True once the chip, no longer busy, echoes the row; false with err set
    // when the write command did not go out, the chip does not get there
    // within the re-polls (err 1) or it flags a too-low programming voltage
    // (err 5).
    bool write_row(int row, uint32_t value, long &err) override;
    bool write_word(uint16_t value, long &err) override;
    bool wait_ready(EEPROM::error_code &code, long &err) override;

protected:
    DiagnosticFrameEeprom(const eeprom_settings_t &settings, ICommunication *profile,
                          IDevice *plugin, const TestModeEntry::DiagnosticEntry &entry);

private:
    bool send_command(const LinspiCommand &command, long &err);
    // None when the answer is not usable: not received whole, a wrong
    // checksum, or all zero.
    std::optional<LinspiAnswer> fetch_answer(long &err);
    std::optional<LinspiAnswer> query_row(uint8_t address, long &err);
    std::optional<LinspiAnswer> requestRow(LIN_FRAME_t &request, long &err);
    LIN_FRAME_t masterRequest(const LinspiCommand &command) const;
    // Of the master requests and the slave responses alike.
    ChecksumModel checksumModel() const;

    const TestModeEntry::DiagnosticEntry entry;
    uint8_t nad = 0;                // first data byte of every master request
    int32_t checksum_model = 0;
};

#endif // DIAGNOSTICFRAMEEEPROM_H
