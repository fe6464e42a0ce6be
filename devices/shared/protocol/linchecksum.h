#ifndef LINCHECKSUM_H
#define LINCHECKSUM_H

#include <interfaces/lin_frame.h>

#include <cstdint>

// LIN checksum of a frame: over its data bytes (classic, LIN 1.x) or over its
// protected identifier and data bytes (enhanced, LIN 2.x).
enum class ChecksumModel { Classic, Enhanced };

namespace LinChecksum {

// The LIN checksum of the frame's data bytes (and, enhanced, its protected
// identifier): an 8-bit sum whose carries wrap around into bit 0, inverted.
// Reads at most the eight data bytes a frame has, whatever its size says.
uint8_t compute(const LIN_FRAME_t &frame, ChecksumModel model);

// Whether the frame's checksum is the one its bytes give: an answer that
// fails this was damaged on the bus.
bool matches(const LIN_FRAME_t &frame, ChecksumModel model);

} // namespace LinChecksum

#endif // LINCHECKSUM_H
