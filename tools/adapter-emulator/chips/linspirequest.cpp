/*
 * Unpacks one master-request payload into a LinspiRequest. It rejects a wrong length, another node
 * address, non-zero padding, c0 bit 7 clear, or a c3 low nibble other than 6.
 */
#include "linspirequest.h"

bool LinspiRequest::decode(const QByteArray &data, quint8 nad, LinspiRequest &request)
{
    if (data.size() != 8 || static_cast<quint8>(data.at(0)) != nad || data.mid(1, 3) != QByteArray(3, '\0'))
        return false;
    const auto byte = [&data](int i) { return static_cast<quint8>(data.at(i)); };
    const quint8 c0 = byte(4);
    const quint8 c3 = byte(7);
    if (!(c0 & 0x80) || (c3 & 0x0F) != 0x06)
        return false;
    request.address = c0 & 0x0F;
    request.exit = c0 & 0x10;
    // For example, c0 0xA0, c1 0x12 and c2 0x34 give row 0 with value 0x11234.
    request.value = quint32((c0 >> 5) & 0x03) << 16 | quint32(byte(5)) << 8 | byte(6);
    request.write = c3 & 0x10;
    return true;
}
