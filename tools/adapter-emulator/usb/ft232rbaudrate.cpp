#include "ft232rbaudrate.h"

namespace {

constexpr unsigned baseClock = 3000000;   // Hz: 48 MHz over 16 samples per bit
// Eighths of the fraction, by fraction code: the codes are not in order of size.
constexpr unsigned fractionEighths[8] = { 0, 4, 2, 1, 3, 5, 6, 7 };

} // namespace

unsigned Ft232rBaudRate::decode(quint16 value, quint16 index)
{
    const unsigned integer = value & 0x3FFF;
    const unsigned code = (value >> 14) | ((index & 1u) << 2);
    const unsigned eighths = integer * 8 + fractionEighths[code];
    // The two smallest divisors are special: 0 means 1 and 1 means 1.5.
    if (eighths == 0)
        return baseClock;
    if (eighths == 8)
        return baseClock * 2 / 3;
    return (baseClock * 8 + eighths / 2) / eighths;
}
