/*
 * Lays out a 128-byte image with the fixed ids and power fields first, then three pointer and
 * length pairs, then the string descriptors packed upward from 0x18. The last word holds a
 * checksum over every other word. The constructor writes the strings wherever their offsets lead,
 * so callers check fits() first.
 */
#include "ft232reeprom.h"

#include "ft232rdescriptors.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr int eepromBytes = 128;
constexpr int firstString = 0x18;           // the strings follow the fixed fields
constexpr int checksumOffset = eepromBytes - 2;
constexpr quint8 stringPointerFlag = 0x80;  // string pointers carry bit 7

int descriptorLength(const QString &text)
{
    return Ft232rDescriptors::stringDescriptor(text).size();
}

} // namespace

Ft232rEeprom::Ft232rEeprom(const Content &content)
    : bytes_(eepromBytes, 0)
{
    putWord(0x00, 0x4000);
    putWord(0x02, content.vendorId);
    putWord(0x04, content.productId);
    putWord(0x06, Ft232rDescriptors::deviceRelease);
    bytes_[0x08] = Ft232rDescriptors::powerAttributes;
    bytes_[0x09] = Ft232rDescriptors::maxPower;
    putWord(0x0C, Ft232rDescriptors::usbRelease);
    // Each string starts where the previous one ended. For example, a 10-byte manufacturer
    // descriptor places the description at 0x22.
    int offset = putString(0x0E, firstString, content.manufacturer);
    offset = putString(0x10, offset, content.description);
    putString(0x12, offset, content.serial);
    // This is written last, once every other byte is in place, because checksum() reads the whole
    // image except this word.
    putWord(checksumOffset, checksum());
}

bool Ft232rEeprom::fits(const Content &content)
{
    // This adds up the same descriptor lengths the constructor advances by. The strings may end
    // exactly at the checksum: 0x18 plus 102 bytes reaches 126.
    return firstString + descriptorLength(content.manufacturer) + descriptorLength(content.description)
               + descriptorLength(content.serial)
           <= checksumOffset;
}

quint16 Ft232rEeprom::word(int address) const
{
    // The address counts words, and the modulo on the byte offset wraps it. For example, address
    // 65 reads bytes 2 and 3.
    return qFromLittleEndian<quint16>(bytes_.constData() + (address * 2) % eepromBytes);
}

void Ft232rEeprom::putWord(int byteOffset, quint16 value)
{
    qToLittleEndian(value, bytes_.data() + byteOffset);
}

int Ft232rEeprom::putString(int pointerOffset, int offset, const QString &text)
{
    const QByteArray descriptor = Ft232rDescriptors::stringDescriptor(text);
    // The pointer byte is the offset with bit 7 set, so offset 0x18 is stored as 0x98.
    bytes_[pointerOffset] = static_cast<quint8>(offset | stringPointerFlag);
    bytes_[pointerOffset + 1] = static_cast<quint8>(descriptor.size());
    std::copy(descriptor.cbegin(), descriptor.cend(), bytes_.begin() + offset);
    return offset + descriptor.size();
}

// Every word but the last, each folded in and the sum rotated left by one bit.
quint16 Ft232rEeprom::checksum() const
{
    quint16 sum = 0xAAAA;
    // Covers words 0 to 62 and leaves out word 63, where the checksum itself goes.
    for (int address = 0; address < checksumOffset / 2; ++address) {
        sum ^= word(address);
        sum = static_cast<quint16>(sum << 1 | sum >> 15);
    }
    return sum;
}
