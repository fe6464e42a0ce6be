#ifndef LINFIELDVALUE_H
#define LINFIELDVALUE_H

#include "interfaces/lin_frame.h"

// A field's place in its value list, and the way a chosen value goes back into
// the frame's data byte.
class LinFieldValue
{
public:
    // Position of value among the field's listed values (ascending); -1 when the
    // value is not listed.
    static int listIndex(const LIN_FIELD_t &field, int value);

    // The listed value at position index; false when index addresses no entry.
    static bool listedValue(const LIN_FIELD_t &field, int index, int &value);

    // Writes value, cut to the field's width, into the field's bits of its data
    // byte; the other bits keep theirs. The byte then goes through
    // set_data_byte, so an RX frame grows to cover it. A field outside the
    // eight data bytes is left alone.
    static void write(LIN_FRAME_t &frame, const LIN_FIELD_t &field, int value);
};

#endif // LINFIELDVALUE_H
