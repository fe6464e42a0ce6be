#ifndef LINBUSFRAME_H
#define LINBUSFRAME_H

#include <QByteArray>

// A frame that the master published on the emulated bus, as the slaves see it.
struct LinBusFrame {
    enum Checksum { Classic, Enhanced, Wrong };

    quint8 pid = 0;          // protected identifier, as on the bus
    QByteArray data;         // 0 to 8 data bytes
    quint8 checksum = 0;
    Checksum kind = Wrong;   // which checksum model the checksum byte matches

    quint8 id() const { return pid & 0x3F; }
};

#endif // LINBUSFRAME_H
