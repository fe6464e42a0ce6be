#ifndef TESTINTERFACEWORD_H
#define TESTINTERFACEWORD_H

#include <QString>

// The chip's 16-bit test-interface (SPI) word and the register values built
// from it. A word carries, from the top: the write flag (bit 15), the register
// address (bits 14 to 10), the subaddress of a subregister (bits 9 and 8) and
// the data (bits 7 to 0 of a subregister, bits 9 to 0 of a register without
// subregisters). A register value is such a word without the write flag.
class TestInterfaceWord
{
public:
    static constexpr int kMaxAddress = 31;
    static constexpr int kMaxSubaddress = 3;
    // Data bits of a register without subregisters and of a subregister.
    static constexpr int kRegisterDataBits = 10;
    static constexpr int kSubregisterDataBits = 8;

    // address << 10 | subaddress << 8 | data.
    static int registerValue(int address, int subaddress, int data);
    // The value of a field at `position` with `size` bits in a register value;
    // only the low 10 bits of the value reach the fields.
    static int fieldValue(int value, int position, int size);
    // A field value masked to `size` bits and moved to `position`.
    static int fieldBits(int fieldValue, int position, int size);
    // The word of a read or write command for a register or subregister value
    // (a register without subregisters passes subaddress 0): the low 16 bits of
    // value | subaddress << 8 | address << 10, with the write flag for a write.
    static int spiWord(int value, int address, int subaddress, bool write);
    // Whether a field of `size` bits can hold `fieldValue` (never a negative one).
    static bool fits(int fieldValue, int size);
    // The value in lower-case hexadecimal, zero-filled to `digits`, without and with "0x".
    static QString hexDigits(int value, int digits);
    static QString hexText(int value, int digits);

private:
    static int mask(int size);
};

#endif // TESTINTERFACEWORD_H
