/*
 * Models the bus as the master and the slave see it. Every write is echoed into the receive queue
 * before it is looked at. A break, either the line signal going off or one slow zero byte, arms
 * `afterBreak_`, and only the next write is parsed as a frame. That frame is checked for its synch
 * byte and identifier parity. It then goes either to the slave's header answer, which is queued
 * after the echo, or to checksum classification and the slave's frame or go-to-sleep handler.
 * queued, take and purgeReceived then serve READ, QUEUE and PURGE from the same queue.
 */
#include "emulatedline.h"

#include "hextext.h"
#include "lincodec.h"
#include "linslave.h"
#include "tracelog.h"

namespace {

constexpr quint8 synchByte = 0x55;
// A zero byte (start bit and eight zero bits) at no more than 80 % of 19200
// bit/s lasts at least the 11 bit times a LIN slave takes for a break.
constexpr unsigned slowBreakMaxBaud = 19200 * 8 / 10;   // bit/s
constexpr quint8 goToSleepId = 0x3C;

QString hex(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(bytes.toHex().toUpper());
}

QString hex(quint8 byte)
{
    return HexText::number(byte, 2);
}

QString checksumName(LinBusFrame::Checksum kind)
{
    switch (kind) {
    case LinBusFrame::Classic: return QStringLiteral("classic");
    case LinBusFrame::Enhanced: return QStringLiteral("enhanced");
    default: return QStringLiteral("wrong");
    }
}

// Classic is tried first, so a checksum that both models produce is reported as classic. Enhanced
// is tried only for identifiers other than 0x3C and 0x3D.
LinBusFrame::Checksum checksumKind(quint8 pid, const QByteArray &data, quint8 checksum)
{
    if (checksum == LinCodec::classicChecksum(data))
        return LinBusFrame::Classic;
    if (!LinCodec::usesClassicOnly(pid) && checksum == LinCodec::enhancedChecksum(pid, data))
        return LinBusFrame::Enhanced;
    return LinBusFrame::Wrong;
}

} // namespace

EmulatedLine::EmulatedLine(LinSlave &slave, TraceLog &trace)
    : slave_(slave)
    , trace_(trace)
{
}

void EmulatedLine::setBaudRate(unsigned baud)
{
    baud_ = baud;
}

void EmulatedLine::setBreak(bool on)
{
    // Only the on-to-off edge counts as a break, so switching the signal on twice in a row arms
    // nothing extra.
    if (lineBreak_ && !on) {
        afterBreak_ = true;
        trace_.event(QStringLiteral("break by line signal"));
    }
    lineBreak_ = on;
}

void EmulatedLine::write(const QByteArray &bytes)
{
    // The echo comes before any check, so bytes rejected below (no break, bad synch, bad parity)
    // still show up in the queue.
    received_ += bytes;
    // Only a write of exactly one 0x00 byte counts. With no BAUD request yet, `baud_` is 0, which
    // is below the limit, so such a byte is taken as a break.
    if (bytes == QByteArray(1, '\0') && baud_ <= slowBreakMaxBaud) {
        afterBreak_ = true;
        trace_.event(QStringLiteral("break by slow zero byte at %1 bit/s").arg(baud_));
        return;
    }
    if (!afterBreak_) {
        trace_.event(QStringLiteral("bytes without break"));
        return;
    }
    // The flag is cleared before the frame is checked, so each break admits one write, even a
    // malformed one.
    afterBreak_ = false;
    frame(bytes);
}

void EmulatedLine::arrive(const QByteArray &bytes)
{
    received_ += bytes;
    trace_.event(QStringLiteral("late bytes %1").arg(hex(bytes)));
}

void EmulatedLine::frame(const QByteArray &bytes)
{
    if (static_cast<quint8>(bytes.at(0)) != synchByte) {
        trace_.event(QStringLiteral("no synch byte: %1").arg(hex(bytes)));
        return;
    }
    if (bytes.size() < 2) {
        trace_.event(QStringLiteral("synch byte without identifier"));
        return;
    }
    const auto pid = static_cast<quint8>(bytes.at(1));
    if (!LinCodec::parityOk(pid)) {
        trace_.event(QStringLiteral("identifier %1 parity error").arg(hex(pid)));
        return;
    }
    // Two bytes, such as 55 C1, are a bare header for the slave to answer. Anything longer carries
    // the master's data and checksum.
    if (bytes.size() == 2)
        header(pid);
    else
        publishedFrame(pid, bytes.mid(2));
}

void EmulatedLine::header(quint8 pid)
{
    const QByteArray response = slave_.onHeader(pid);
    // The slave's answer follows the header's echo in the queue, so a READ sees the echo first and
    // then the response.
    received_ += response;
    if (response.isEmpty())
        trace_.event(QStringLiteral("header %1 no response").arg(hex(pid)));
    else
        trace_.event(QStringLiteral("header %1 response %2").arg(hex(pid), hex(response)));
}

void EmulatedLine::publishedFrame(quint8 pid, const QByteArray &dataAndChecksum)
{
    LinBusFrame frame;
    frame.pid = pid;
    // The last byte is the checksum and the rest is data, so 55 3C 00 FF gives data 00 and
    // checksum FF.
    frame.data = dataAndChecksum.left(dataAndChecksum.size() - 1);
    frame.checksum = static_cast<quint8>(dataAndChecksum.back());
    frame.kind = checksumKind(pid, frame.data, frame.checksum);
    trace_.event(QStringLiteral("frame %1 data %2 checksum %3 %4")
                     .arg(hex(pid), hex(frame.data), hex(frame.checksum), checksumName(frame.kind)));
    if (frame.kind == LinBusFrame::Wrong)
        return;
    // Go-to-sleep is recognised only after the checksum has passed, and it replaces onFrame rather
    // than adding to it.
    if (frame.id() == goToSleepId && !frame.data.isEmpty() && frame.data.at(0) == '\0') {
        trace_.event(QStringLiteral("go-to-sleep"));
        slave_.onGoToSleep();
        return;
    }
    slave_.onFrame(frame);
}

void EmulatedLine::purgeReceived()
{
    received_.clear();
}

int EmulatedLine::queued() const
{
    return received_.size();
}

QByteArray EmulatedLine::take(int count)
{
    // left() stops at the end of the queue, so asking for more than is queued returns what is
    // there, and a count of 0 returns nothing.
    const QByteArray bytes = received_.left(count);
    received_.remove(0, bytes.size());
    return bytes;
}
