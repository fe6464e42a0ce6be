#ifndef EMULATEDLINE_H
#define EMULATEDLINE_H

#include <QByteArray>

class LinSlave;
class TraceLog;

// The LIN bus behind the emulated adapter. Every byte written comes back in the
// receive queue (the transceiver echoes the bus). A break is the line-break
// signal switched on and off, or a single 0x00 byte sent slowly enough to span
// 13 bit times of the bus rate; the next write after a break is a frame: synch
// byte 0x55, protected identifier, then data and checksum when the master
// publishes them. A slave's answer to a bare header is queued right after the
// echo: the emulator does not wait for the host's pauses.
class EmulatedLine
{
public:
    EmulatedLine(LinSlave &slave, TraceLog &trace);

    void setBaudRate(unsigned baud);
    void setBreak(bool on);
    void write(const QByteArray &bytes);
    // Bytes that reach the receive queue from the bus without being written.
    void arrive(const QByteArray &bytes);
    void purgeReceived();
    int queued() const;
    // Up to `count` bytes from the receive queue; never waits.
    QByteArray take(int count);

private:
    void frame(const QByteArray &bytes);
    void header(quint8 pid);
    void publishedFrame(quint8 pid, const QByteArray &dataAndChecksum);

    LinSlave &slave_;
    TraceLog &trace_;
    unsigned baud_ = 0;
    bool lineBreak_ = false;
    bool afterBreak_ = false;
    QByteArray received_;
};

#endif // EMULATEDLINE_H
