#ifndef LINSPIREQUEST_H
#define LINSPIREQUEST_H

#include <QByteArray>

// One command to a KVR2745_2 inside a master request: the chip's node
// address, three zero bytes, then c0 to c3:
//   c0: bit 7 set, row value bits 17-16 in bits 6-5, exit flag in bit 4, row address in bits 3-0
//   c1, c2: row value bits 15-8 and 7-0
//   c3: write flag in bit 4 above the constant 6 in bits 3-0
struct LinspiRequest {
    quint8 address = 0;
    quint32 value = 0;     // 18 bits
    bool write = false;
    bool exit = false;

    // False for a request to another node or one that is not laid out as above.
    static bool decode(const QByteArray &data, quint8 nad, LinspiRequest &request);
};

#endif // LINSPIREQUEST_H
