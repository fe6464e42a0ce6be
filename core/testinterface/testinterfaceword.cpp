/*
 * Packs and unpacks the chip's 16-bit test-interface word. registerValue and spiWord place the
 * address and subaddress above the data, and fieldValue and fieldBits move a field between its
 * bits and a plain number. fits checks a number against a field width, and the hex helpers format
 * values for display.
 */
#include "testinterface/testinterfaceword.h"

namespace {

constexpr int kAddressShift = 10;
constexpr int kSubaddressShift = 8;
constexpr int kWriteFlag = 0x8000;

// What of a register value reaches its fields: the data bits of a register
// without subregisters (for a subregister, bits 8 and 9 carry its subaddress).
const int kFieldBitsMask = 0x3FF;

} // namespace

int TestInterfaceWord::registerValue(int address, int subaddress, int data)
{
    return address << kAddressShift | subaddress << kSubaddressShift | data;
}

int TestInterfaceWord::fieldValue(int value, int position, int size)
{
    // Example: value 0x1AC, position 2, size 3. 0x1AC & 0x3FF stays 0x1AC, shifting right by 2
    // gives 0x6B, and masking with 7 gives 3.
    return ((value & kFieldBitsMask) >> position) & mask(size);
}

int TestInterfaceWord::fieldBits(int fieldValue, int position, int size)
{
    return (fieldValue & mask(size)) << position;
}

int TestInterfaceWord::spiWord(int value, int address, int subaddress, bool write)
{
    const int word = registerValue(address, subaddress, value) | (write ? kWriteFlag : 0);
    return word & 0xFFFF;
}

bool TestInterfaceWord::fits(int fieldValue, int size)
{
    return fieldValue >= 0 && (fieldValue & ~mask(size)) == 0;
}

QString TestInterfaceWord::hexDigits(int value, int digits)
{
    return QStringLiteral("%1").arg(static_cast<uint>(value), digits, 16, QLatin1Char('0'));
}

QString TestInterfaceWord::hexText(int value, int digits)
{
    return QStringLiteral("0x") + hexDigits(value, digits);
}

int TestInterfaceWord::mask(int size)
{
    // A size of 0 or less gives an empty mask, so fits then accepts only 0.
    return size <= 0 ? 0 : (1 << size) - 1;
}
