/*
 * Bit arithmetic for one field within its byte, all derived from bit_mask, so a field owning no
 * bits reads as 0 and writing it leaves the byte unchanged.
 */
#include "eeprom/eeprom_field_t.h"

#include <QtAlgorithms>

quint8 EEPROM_FIELD_t::bit_mask() const
{
    if (size == 0 || size > kBitsPerByte || position >= kBitsPerByte)
        return 0;
    // Width 3 at position 2: 0xFF >> 5 is 0x07, which shifts to 0x1C.
    const unsigned widthMask = 0xFFu >> (kBitsPerByte - size);
    return static_cast<quint8>(widthMask << position);
}

int EEPROM_FIELD_t::bit_width() const
{
    return qPopulationCount(bit_mask());
}

quint8 EEPROM_FIELD_t::raw_value(quint8 byte) const
{
    if (bit_mask() == 0)
        return 0;
    return static_cast<quint8>((byte & bit_mask()) >> position);
}

quint8 EEPROM_FIELD_t::with_raw_value(quint8 byte, int raw) const
{
    const quint8 mask = bit_mask();
    if (mask == 0)
        return byte;
    const unsigned bits = (static_cast<unsigned>(raw) << position) & mask;
    return static_cast<quint8>((byte & ~mask) | bits);
}
