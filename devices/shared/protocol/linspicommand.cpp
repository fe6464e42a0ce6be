/*
 * Packs a LINSPI command into its four bytes c0 to c3.
 */
#include "protocol/linspicommand.h"

std::array<uint8_t, 4> LinspiCommand::encode() const
{
    // Address 5 with data 0x30000 and no exit flag gives c0 = 0x80 | 0x60 | 0x05 = 0xE5.
    const auto c0 = static_cast<uint8_t>(0x80 | ((data >> 16) & 0x03) << 5
                                         | (exit_flag & 1) << 4 | (address & 0x0F));
    uint8_t c3 = 0x06 | (write_flag & 1) << 4;
    for (int i = 0; i < 3; ++i)
        c3 |= (spare_flags[i] & 1) << (5 + i);
    return {c0, static_cast<uint8_t>(data >> 8), static_cast<uint8_t>(data), c3};
}
