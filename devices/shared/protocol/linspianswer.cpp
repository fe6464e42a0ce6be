/*
 * Unpacks a LINSPI answer from the last four data bytes of a response frame.
 */
#include "protocol/linspianswer.h"

LinspiAnswer LinspiAnswer::decode(const LIN_FRAME_t &frame)
{
    LinspiAnswer answer;
    const int size = frame.size < 8 ? frame.size : 8;
    if (size < 4)
        return answer;
    // Taking the tail lets shorter frames decode too: a five-byte frame is read from bytes 1 to 4.
    const uint8_t *b = frame.data + size - 4;
    answer.value = uint32_t(b[0]) << 16 | uint32_t(b[1]) << 8 | b[2];
    answer.echo = b[3] >> 4;
    answer.low_voltage_flag = b[3] & 0x08;
    answer.unstable_a = b[3] & 0x04;
    answer.unstable_b = b[3] & 0x02;
    answer.busy_flag = b[3] & 0x01;
    return answer;
}
