#ifndef LINSPICOMMAND_H
#define LINSPICOMMAND_H

#include <array>
#include <cstdint>

// One LINSPI command of a chip reached through LIN diagnostic frames: a row
// read, a row write or the exit from test mode, in four bytes c0 to c3.
struct LinspiCommand {
    uint32_t data = 0;              // row value; bits 0-17 are sent
    uint8_t address = 0;            // row address, 0 to 15
    uint8_t exit_flag = 0;          // leave test mode
    uint8_t write_flag = 0;         // write the row instead of reading it
    uint8_t spare_flags[3] = {};    // bits 5, 6 and 7 of c3; always 0

    // c0 = 1, data bits 17-16, exit flag, address (bits 7, 6-5, 4, 3-0);
    // c1, c2 = data bits 15-8, 7-0; c3 = spare flags, write flag, 0x06.
    std::array<uint8_t, 4> encode() const;
};

#endif // LINSPICOMMAND_H
