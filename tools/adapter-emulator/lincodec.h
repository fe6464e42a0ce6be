#ifndef LINCODEC_H
#define LINCODEC_H

#include <QByteArray>

// LIN identifier parity and checksums.
class LinCodec
{
public:
    // The identifier (0..63) with its two parity bits: P0 = ID0^ID1^ID2^ID4 in
    // bit 6, P1 = NOT(ID1^ID3^ID4^ID5) in bit 7.
    static quint8 protectedId(quint8 id);
    static bool parityOk(quint8 pid);
    // Inverted sum with carry of the data bytes (classic) or of the protected
    // identifier and the data bytes (enhanced).
    static quint8 classicChecksum(const QByteArray &data);
    static quint8 enhancedChecksum(quint8 pid, const QByteArray &data);
    // Diagnostic frames (0x3C, 0x3D) always carry the classic checksum.
    static bool usesClassicOnly(quint8 pid);
};

#endif // LINCODEC_H
