#ifndef IEEPROM_H
#define IEEPROM_H

#include "interfaces/eeprom_error_code.h"

#include <cstdint>

// The EEPROM access object a device plug-in creates for its chip. It never
// leaves the plug-in. Every step but set_frame_ids and wait_ms takes the
// communication error variable last and passes it to the profile calls.
class IEEPROM
{
public:
    virtual ~IEEPROM() = default;

    // checksumModel: 1 enhanced, anything else classic.
    virtual void set_frame_ids(uint8_t rxId, uint8_t txId, int32_t checksumModel, uint8_t nad) = 0;
    virtual bool enter_programming_mode(EEPROM::error_code &code, long &err) = 0;
    virtual bool exit_programming_mode(EEPROM::error_code &code, long &err) = 0;
    virtual bool select_address(int row, long &err) = 0;
    virtual uint8_t read_byte(int byte, long &err) = 0;
    virtual uint32_t read_row(int row, long &err) = 0;          // 24-bit row value
    virtual bool check_status(EEPROM::error_code &code, long &err) = 0;
    virtual bool prepare_write(int row, long &err) = 0;
    virtual bool write_byte(int byte, uint8_t value, long &err) = 0;
    virtual bool write_row(int row, uint32_t value, long &err) = 0; // 24-bit row value
    virtual bool write_word(uint16_t value, long &err) = 0;
    virtual bool wait_ready(EEPROM::error_code &code, long &err) = 0;
    virtual void wait_ms(int milliseconds) = 0;
};

#endif // IEEPROM_H
