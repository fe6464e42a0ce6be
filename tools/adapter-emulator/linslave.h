#ifndef LINSLAVE_H
#define LINSLAVE_H

#include "linbusframe.h"

#include <QByteArray>

#include <functional>

// The time a slave keeps, monotonic milliseconds. An empty clock: the slave
// keeps time with a monotonic timer of its own; tests give theirs.
using SlaveClock = std::function<qint64()>;

// The LIN slave behind the emulated adapter: a chip model or a scripted stand-in.
// The line calls it for every valid header and frame the master puts on the bus.
class LinSlave
{
public:
    virtual ~LinSlave() = default;

    // The master sent a header alone. Returns the bytes the slave publishes
    // after it (data bytes and checksum), or nothing when it stays silent.
    virtual QByteArray onHeader(quint8 pid) = 0;
    // The master published a frame whose checksum is right (classic or enhanced).
    virtual void onFrame(const LinBusFrame &frame) = 0;
    // The master sent the go-to-sleep command (identifier 0x3C, first data byte 0).
    virtual void onGoToSleep() = 0;
};

#endif // LINSLAVE_H
