/*
 * Computes LIN parity bits and checksums. The line uses them to accept identifiers and to classify
 * published frames.
 */
#include "lincodec.h"

namespace {

quint8 invertedCarrySum(unsigned sum, const QByteArray &data)
{
    for (const char byte : data) {
        sum += static_cast<quint8>(byte);
        // Subtracting 0xFF folds the carry back into the sum: 0xF0 + 0x20 = 0x110 becomes 0x11.
        if (sum > 0xFF)
            sum -= 0xFF;
    }
    return static_cast<quint8>(~sum);
}

unsigned bit(quint8 value, int n)
{
    return (value >> n) & 1u;
}

} // namespace

quint8 LinCodec::protectedId(quint8 id)
{
    id &= 0x3F;
    const unsigned p0 = bit(id, 0) ^ bit(id, 1) ^ bit(id, 2) ^ bit(id, 4);
    const unsigned p1 = ~(bit(id, 1) ^ bit(id, 3) ^ bit(id, 4) ^ bit(id, 5)) & 1u;
    return static_cast<quint8>(id | p0 << 6 | p1 << 7);
}

bool LinCodec::parityOk(quint8 pid)
{
    // An identifier passes only when its top two bits equal the recomputed parity; 0x3C, for
    // instance, is its own protected identifier.
    return protectedId(pid & 0x3F) == pid;
}

quint8 LinCodec::classicChecksum(const QByteArray &data)
{
    return invertedCarrySum(0, data);
}

quint8 LinCodec::enhancedChecksum(quint8 pid, const QByteArray &data)
{
    return invertedCarrySum(pid, data);
}

bool LinCodec::usesClassicOnly(quint8 pid)
{
    const quint8 id = pid & 0x3F;
    return id == 0x3C || id == 0x3D;
}
