/*
 * Computes and checks LIN frame checksums as an end-around-carry sum, with the protected
 * identifier added in for the enhanced model.
 */
#include "protocol/linchecksum.h"

namespace {

// Adds with end-around carry: 0xFF + 0x01 gives 0x01.
uint8_t addWithCarry(uint8_t sum, uint8_t value)
{
    const unsigned total = unsigned(sum) + value;
    // Subtracting 0xFF drops the carry out of bit 8 and adds it back at bit 0: 0x80 + 0x90 = 0x110
    // gives 0x11.
    return static_cast<uint8_t>(total > 0xFF ? total - 0xFF : total);
}

} // namespace

uint8_t LinChecksum::compute(const LIN_FRAME_t &frame, ChecksumModel model)
{
    const int count = frame.size < 8 ? frame.size : 8;
    uint8_t sum = 0;
    for (int i = 0; i < count; ++i)
        sum = addWithCarry(sum, frame.data[i]);
    if (model == ChecksumModel::Enhanced)
        sum = addWithCarry(sum, frame.id);
    // Inverting makes the data plus the checksum add up to 0xFF under the same addition.
    return static_cast<uint8_t>(~sum);
}

bool LinChecksum::matches(const LIN_FRAME_t &frame, ChecksumModel model)
{
    return frame.checksum == compute(frame, model);
}
