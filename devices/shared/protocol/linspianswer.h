#ifndef LINSPIANSWER_H
#define LINSPIANSWER_H

#include <interfaces/lin_frame.h>

#include <cstdint>

// A LINSPI answer in the last four data bytes b0 to b3 of a diagnostic slave
// response: a 24-bit row value and a status byte.
struct LinspiAnswer {
    uint32_t value = 0;             // b0 b1 b2
    uint8_t echo = 0;               // b3 bits 7-4: the row the chip echoes
    bool low_voltage_flag = false;  // b3 bit 3: programming voltage too low
    bool unstable_a = false;        // b3 bit 2: EEPROM content not stable
    bool unstable_b = false;        // b3 bit 1: EEPROM content not stable
    bool busy_flag = false;         // b3 bit 0

    // A frame with fewer than four data bytes decodes to all zero.
    static LinspiAnswer decode(const LIN_FRAME_t &frame);
};

#endif // LINSPIANSWER_H
