/*
 * Maps field values to positions in the field's decodings and back, and writes a chosen value into
 * the frame's data byte.
 */
#include "lin/linfieldvalue.h"

#include <iterator>

int LinFieldValue::listIndex(const LIN_FIELD_t &field, int value)
{
    const auto entry = field.decodings.find(value);
    if (entry == field.decodings.end())
        return -1;
    // Walks the entries from the start, so the cost grows with the length of the list.
    return static_cast<int>(std::distance(field.decodings.begin(), entry));
}

bool LinFieldValue::listedValue(const LIN_FIELD_t &field, int index, int &value)
{
    if (index < 0 || index >= static_cast<int>(field.decodings.size()))
        return false;
    value = std::next(field.decodings.begin(), index)->first;
    return true;
}

void LinFieldValue::write(LIN_FRAME_t &frame, const LIN_FIELD_t &field, int value)
{
    if (field.byte >= 8 || field.position >= 8 || field.size == 0)
        return;
    const unsigned width = field.size > 8 ? 8 : field.size;
    // Example: position 2 and size 3 give mask 0x1C. Value 5 sets bits 0x14, turning byte 0xFF
    // into 0xF7, while value 9 is cut to 1 (bits 0x04). Bits past bit 7 fall away under 0xFF.
    const unsigned mask = ((0xFFu >> (8 - width)) << field.position) & 0xFFu;
    const unsigned bits = (static_cast<unsigned>(value) << field.position) & mask;
    const unsigned byte = (frame.data[field.byte] & ~mask & 0xFFu) | bits;
    frame.set_data_byte(field.byte, static_cast<uint8_t>(byte));
}
