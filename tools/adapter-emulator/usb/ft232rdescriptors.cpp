/*
 * Builds the descriptors as little-endian byte strings on demand from the ids and three texts
 * given at construction. device() and configuration() are fixed layouts. string() maps index 0 to
 * the language list and 1 to 3 onto the stored texts.
 */
#include "ft232rdescriptors.h"

namespace {

constexpr quint16 usEnglish = 0x0409;
constexpr int stringType = 0x03;

// Low byte first, so 0x0403 appends 03 then 04.
void appendWord(QByteArray &bytes, quint16 value)
{
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8));
}

// Each value keeps only its low byte once converted to char.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

} // namespace

Ft232rDescriptors::Ft232rDescriptors(quint16 vendorId, quint16 productId, const QString &manufacturer,
                                     const QString &description, const QString &serial)
    : vendorId_(vendorId)
    , productId_(productId)
    , strings_ { manufacturer, description, serial }
{
}

QByteArray Ft232rDescriptors::device() const
{
    // Length 18 and descriptor type 1 (device).
    QByteArray bytes = bytesOf({ 18, 0x01 });
    appendWord(bytes, usbRelease);
    // Class, subclass and protocol are zero, followed by the endpoint 0 packet size.
    bytes += bytesOf({ 0x00, 0x00, 0x00, 8 });   // class per interface; control packets of 8 bytes
    appendWord(bytes, vendorId_);
    appendWord(bytes, productId_);
    appendWord(bytes, deviceRelease);
    // Indices 1, 2 and 3 match the order of strings_.
    bytes += bytesOf({ 1, 2, 3, 1 });            // string indices; one configuration
    return bytes;
}

QByteArray Ft232rDescriptors::configuration() const
{
    return bytesOf({
        9, 0x02, 32, 0, 1, 1, 0, powerAttributes, maxPower,   // 32 bytes in all
        9, 0x04, 0, 0, 2, 0xFF, 0xFF, 0xFF, 2,                // interface 0: vendor specific
        7, 0x05, inEndpoint, 0x02, packetSize, 0, 0,          // bulk IN
        7, 0x05, outEndpoint, 0x02, packetSize, 0, 0,         // bulk OUT
    });
}

QByteArray Ft232rDescriptors::string(int index) const
{
    // The language list has the strings' form, with language ids for characters.
    if (index == 0)
        return stringDescriptor(QString(QChar(usEnglish)));
    // Negative indices and any index past 3 give empty bytes, which the model's standard requests
    // turn into a stall.
    if (index < 1 || index > 3)
        return QByteArray();
    return stringDescriptor(strings_[index - 1]);
}

QByteArray Ft232rDescriptors::stringDescriptor(const QString &text)
{
    // The length byte counts itself, the type byte and two bytes per UTF-16 unit, so "AB" gives 6.
    QByteArray bytes = bytesOf({ 2 + 2 * text.size(), stringType });
    for (const QChar character : text)
        appendWord(bytes, character.unicode());
    return bytes;
}
