/*
 * Frame construction, the one data-byte write rule, and bit-field extraction.
 */
#include "interfaces/lin_frame.h"

static const char *const kTxNotFullyReceived = "LIN TX frame not yet fully received";

LIN_FRAME_t::LIN_FRAME_t(int32_t frameType)
    : type(frameType)
{
    // time_us starts at 0 from its initializer, so a new frame gets the default 19200 rate's time:
    // 937 microseconds.
    if (time_us == 0)
        time_us = frame_time_us(baudrate);
}

int32_t LIN_FRAME_t::frame_time_us(uint32_t rate)
{
    if (rate == 0)
        return 0;
    return static_cast<int32_t>(1.0 / rate * 18 * 1000 * 1000);
}

void LIN_FRAME_t::set_data_byte(int index, uint8_t value)
{
    if (index < 0 || index >= 8)
        return;
    data[index] = value;
    if (type == LinFrameRx) {
        if (index >= size)
            size = static_cast<uint8_t>(index + 1);
    } else if (type == LinFrameTx) {
        received_count = static_cast<uint8_t>(index + 1);
        // A TX frame written at index 2 with size 4 has count 3, so its status marks it
        // incomplete.
        if (index + 1 < size)
            status = kTxNotFullyReceived;
    }
}

uint8_t LIN_FRAME_t::field_value(const LIN_FIELD_t &field) const
{
    if (field.byte >= 8 || field.position >= 8 || field.size == 0)
        return 0;
    const unsigned width = field.size > 8 ? 8 : field.size;
    // Keeps the low width bits: size 3 at position 2 gives (data >> 2) & 0x07; sizes above 8 take
    // the whole byte.
    return static_cast<uint8_t>((data[field.byte] >> field.position) & (0xFFu >> (8 - width)));
}
