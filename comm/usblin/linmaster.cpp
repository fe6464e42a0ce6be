#include "linmaster.h"

#include "cuart.h"
#include "ftstatus.h"
#include "lintimingsettings.h"
#include "profileservices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr unsigned maxDataBytes = 8;
constexpr unsigned breakBitTimes = 13;            // a LIN break: at least 13 dominant bits
constexpr unsigned maxBaudRate = 65535;          // the break rate is a 16-bit value
constexpr unsigned answerOverhead = 3;           // echoed synch and identifier, checksum
constexpr unsigned goToSleepId = 0x3C;
constexpr unsigned char goToSleepChecksum = 0xFF; // classic checksum of eight zero bytes
constexpr unsigned goToSleepBaud = 19200;        // bit/s
const char *const notFullyReceived = "LIN TX frame not yet fully received";

// Time of `bits` bit times at `baud`, rounded up to whole milliseconds.
unsigned bitTimeMs(unsigned bits, unsigned baud)
{
    return static_cast<unsigned>(std::ceil(1.0 / baud * bits * 1000));
}

std::vector<unsigned char> frameBytes(const LIN_FRAME_t &frame)
{
    std::vector<unsigned char> bytes { frame.synch_byte, frame.id };
    if (frame.type == LinFrameRx) {
        bytes.insert(bytes.end(), frame.data, frame.data + frame.size);
        bytes.push_back(frame.checksum);
    }
    return bytes;
}

} // namespace

LinMaster::LinMaster(CUART &uart, const ProfileServices &services)
    : uart_(uart)
    , services_(services)
{
}

bool LinMaster::accepts(const LIN_FRAME_t &frame)
{
    return frame.size <= maxDataBytes && frame.baudrate > 0 && frame.baudrate <= maxBaudRate;
}

void LinMaster::synch(unsigned short baud)
{
    synch(baud, LinTimingSettings());
}

void LinMaster::synch(unsigned short baud, const LinTimingSettings &timings)
{
    if (baud == 0)   // no bit time to build a break from
        return;
    const int mode = timings.breakMode();
    uart_.purge(FtPurge::tx);
    uart_.purge(FtPurge::rx);
    if (mode == LinTimingSettings::BreakByLineSignal)
        breakByLineSignal(baud);
    else if (mode == LinTimingSettings::BreakBySlowByte)
        breakBySlowByte(baud, timings);
}

// The line is held dominant for 13 bit times of the bus rate.
void LinMaster::breakByLineSignal(unsigned short baud)
{
    uart_.setBaudRate(baud);
    uart_.setBreakOn();
    services_.wait(bitTimeMs(breakBitTimes, baud));
    uart_.purge(FtPurge::rx);
    uart_.setBreakOff();
}

// A zero byte at 9/13 of the bus rate: its start bit and eight zero bits last
// 13 bit times of the bus rate.
void LinMaster::breakBySlowByte(unsigned short baud, const LinTimingSettings &timings)
{
    const unsigned presynch = timings.tpresynch(baud);
    const unsigned synchwait = timings.tsynchwait(baud);
    const auto slowBaud = static_cast<unsigned short>(std::ceil(9.0 * baud / breakBitTimes));
    uart_.setBaudRate(slowBaud);
    services_.wait(presynch);
    const unsigned char zero = 0x00;
    long ignored = 0;
    uart_.write(&zero, 1, &ignored);
    services_.wait(synchwait);
    uart_.purge(FtPurge::tx);
    uart_.purge(FtPurge::rx);
    uart_.setBaudRate(baud);
}

bool LinMaster::sendLIN(LIN_FRAME_t &frame, long &err)
{
    return sendLIN(frame, err, LinTimingSettings());
}

bool LinMaster::sendLIN(LIN_FRAME_t &frame, long &err, const LinTimingSettings &timings)
{
    if (!accepts(frame)) {
        err = FtStatus::invalidParameter;
        return false;
    }
    const unsigned baud = frame.baudrate;
    uart_.setBaudRate(baud);
    const std::vector<unsigned char> bytes = frameBytes(frame);
    synch(static_cast<unsigned short>(baud), timings);
    services_.wait(timings.tpresend(baud));
    if (!uart_.write(bytes.data(), static_cast<unsigned short>(bytes.size()), &err))
        return false;
    // Bytes of 10 bits: start bit, eight data bits, stop bit.
    if (frame.type == LinFrameRx && frame.size > 0)
        services_.wait(static_cast<unsigned>(std::ceil((frame.size + 3) * 10 * 1000.0 / baud)));
    frame.status.clear();
    return true;
}

bool LinMaster::receiveLIN(LIN_FRAME_t &frame, long &err)
{
    if (!accepts(frame)) {
        err = FtStatus::invalidParameter;
        return false;
    }
    const LinTimingSettings timings;
    sendLIN(frame, err, timings);
    services_.wait(timings.treceive(frame.baudrate));
    unsigned long queued = 0;
    if (!uart_.getQueueStatus(&queued))
        queued = 0;
    if (queued < answerOverhead)
        return markNotReceived(frame);

    unsigned char answer[maxDataBytes + answerOverhead] = {};
    const unsigned long wanted = std::min<unsigned long>(queued, frame.size + answerOverhead);
    unsigned long got = 0;
    if (!uart_.read(answer, wanted, &got, &err) || got < answerOverhead)
        return markNotReceived(frame);
    got = std::min(got, wanted);

    frame.id = answer[1];
    const unsigned dataBytes = static_cast<unsigned>(got) - answerOverhead;
    for (unsigned i = 0; i < dataBytes; ++i)
        frame.set_data_byte(static_cast<int>(i), answer[i + 2]);
    frame.checksum = answer[got - 1];
    frame.received_length = static_cast<uint8_t>(dataBytes);
    frame.status.clear();
    return true;
}

bool LinMaster::markNotReceived(LIN_FRAME_t &frame)
{
    frame.received_length = 0;
    frame.status = notFullyReceived;
    return false;
}

bool LinMaster::sendSleep()
{
    LIN_FRAME_t frame(LinFrameRx);
    frame.id = goToSleepId;
    frame.size = maxDataBytes;
    frame.checksum = goToSleepChecksum;
    frame.baudrate = goToSleepBaud;
    long status = FtStatus::ok;
    const bool sent = sendLIN(frame, status);
    services_.writeLine("Sent LIN sleep frame");
    return sent;
}
