#ifndef FT232RBAUDRATE_H
#define FT232RBAUDRATE_H

#include <QtGlobal>

// The FT232R's baud rate generator: 3 MHz divided by a divisor with three
// fractional bits. The set-baud-rate request carries the divisor's 14 integer
// bits in bits 13-0 of its value and a 3-bit fraction code in value bits 15-14
// (code bits 1-0) and index bit 0 (code bit 2).
namespace Ft232rBaudRate {
// The bit rate the chip runs at for these request fields, rounded to whole
// bits per second. Divisor 0 gives 3 000 000 and divisor 1 2 000 000 bit/s.
unsigned decode(quint16 value, quint16 index);
} // namespace Ft232rBaudRate

#endif // FT232RBAUDRATE_H
