#include "ft232reeprom.h"

namespace {

constexpr int eepromBytes = 128;
constexpr int firstString = 0x18;           // the strings follow the fixed fields
constexpr int checksumOffset = eepromBytes - 2;
constexpr quint8 stringDescriptorType = 0x03;
constexpr quint8 stringPointerFlag = 0x80;  // string pointers carry bit 7

int descriptorLength(const QString &text)
{
    return 2 + 2 * text.size();
}

} // namespace

Ft232rEeprom::Ft232rEeprom(const Content &content)
    : bytes_(eepromBytes, 0)
{
    putWord(0x00, 0x4000);
    putWord(0x02, content.vendorId);
    putWord(0x04, content.productId);
    putWord(0x06, 0x0600);      // device release: FT232R
    bytes_[0x08] = 0xA0;        // bus powered, remote wake-up
    bytes_[0x09] = 45;          // maximum power in units of 2 mA: 90 mA
    putWord(0x0C, 0x0200);      // USB 2.0
    int offset = putString(0x0E, firstString, content.manufacturer);
    offset = putString(0x10, offset, content.description);
    putString(0x12, offset, content.serial);
    putWord(checksumOffset, checksum());
}

bool Ft232rEeprom::fits(const Content &content)
{
    return firstString + descriptorLength(content.manufacturer) + descriptorLength(content.description)
               + descriptorLength(content.serial)
           <= checksumOffset;
}

quint16 Ft232rEeprom::word(int address) const
{
    const int offset = (address * 2) % eepromBytes;
    return static_cast<quint16>(bytes_.at(offset) | bytes_.at(offset + 1) << 8);
}

void Ft232rEeprom::putWord(int byteOffset, quint16 value)
{
    bytes_[byteOffset] = static_cast<quint8>(value);
    bytes_[byteOffset + 1] = static_cast<quint8>(value >> 8);
}

int Ft232rEeprom::putString(int pointerOffset, int offset, const QString &text)
{
    const int length = descriptorLength(text);
    bytes_[pointerOffset] = static_cast<quint8>(offset | stringPointerFlag);
    bytes_[pointerOffset + 1] = static_cast<quint8>(length);
    bytes_[offset] = static_cast<quint8>(length);
    bytes_[offset + 1] = stringDescriptorType;
    for (int i = 0; i < text.size(); ++i)
        putWord(offset + 2 + 2 * i, text.at(i).unicode());
    return offset + length;
}

// Every word but the last, each folded in and the sum rotated left by one bit.
quint16 Ft232rEeprom::checksum() const
{
    quint16 sum = 0xAAAA;
    for (int address = 0; address < checksumOffset / 2; ++address) {
        sum ^= word(address);
        sum = static_cast<quint16>(sum << 1 | sum >> 15);
    }
    return sum;
}
