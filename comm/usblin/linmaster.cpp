#include "linmaster.h"

#include "cuart.h"
#include "ftstatus.h"
#include "lintimingsettings.h"
#include "profileservices.h"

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

long LinMaster::synch(unsigned short baud)
{
    return synch(baud, LinTimingSettings());
}

long LinMaster::synch(unsigned short baud, const LinTimingSettings &timings)
{
    if (baud == 0)   // no bit time to build a break from
        return FtStatus::invalidParameter;
    const int mode = timings.breakMode();
    if (const long status = purgeBoth())
        return status;
    if (mode == LinTimingSettings::BreakByLineSignal)
        return breakByLineSignal(baud);
    if (mode == LinTimingSettings::BreakBySlowByte)
        return breakBySlowByte(baud, timings);
    return FtStatus::ok;
}

long LinMaster::purgeBoth()
{
    const long status = uart_.purge(FtPurge::tx);
    return status != FtStatus::ok ? status : uart_.purge(FtPurge::rx);
}

// The line is held dominant for 13 bit times of the bus rate. Once the break
// was asked for, the line is released whatever failed, so that a failure never
// leaves the bus dominant.
long LinMaster::breakByLineSignal(unsigned short baud)
{
    long status = FtStatus::ok;
    if (!uart_.setBaudRate(baud, &status))
        return status;
    status = uart_.setBreakOn();
    if (status == FtStatus::ok) {
        services_.wait(bitTimeMs(breakBitTimes, baud));
        status = uart_.purge(FtPurge::rx);
    }
    const long released = uart_.setBreakOff();
    return status != FtStatus::ok ? status : released;
}

// A zero byte at 9/13 of the bus rate: its start bit and eight zero bits last
// 13 bit times of the bus rate.
long LinMaster::breakBySlowByte(unsigned short baud, const LinTimingSettings &timings)
{
    const unsigned presynch = timings.tpresynch(baud);
    const unsigned synchwait = timings.tsynchwait(baud);
    const auto slowBaud = static_cast<unsigned short>(std::ceil(9.0 * baud / breakBitTimes));
    long status = FtStatus::ok;
    if (!uart_.setBaudRate(slowBaud, &status))
        return status;
    services_.wait(presynch);
    const unsigned char zero = 0x00;
    if (!uart_.write(&zero, 1, &status))
        return status;
    services_.wait(synchwait);
    status = purgeBoth();
    if (status == FtStatus::ok)
        uart_.setBaudRate(baud, &status);
    return status;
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
    const std::vector<unsigned char> bytes = frameBytes(frame);
    long status = FtStatus::ok;
    if (uart_.setBaudRate(baud, &status))
        status = synch(static_cast<unsigned short>(baud), timings);
    if (status == FtStatus::ok) {
        services_.wait(timings.tpresend(baud));
        uart_.write(bytes.data(), static_cast<unsigned short>(bytes.size()), &status);
    }
    err = status;
    if (status != FtStatus::ok)
        return false;
    // Bytes of 10 bits: start bit, eight data bits, stop bit.
    if (frame.type == LinFrameRx && frame.size > 0)
        services_.wait(static_cast<unsigned>(std::ceil((frame.size + 3) * 10 * 1000.0 / baud)));
    frame.status.clear();
    return true;
}

// No answer is read after a header that did not go out: whatever the queue
// holds then is not this header's.
bool LinMaster::receiveLIN(LIN_FRAME_t &frame, long &err)
{
    if (!accepts(frame)) {
        err = FtStatus::invalidParameter;
        return false;
    }
    const LinTimingSettings timings;
    if (!sendLIN(frame, err, timings))
        return markNotReceived(frame);
    services_.wait(timings.treceive(frame.baudrate));
    return readAnswer(frame, err);
}

// Bytes left in the queue before the echo (a late answer, a purge that did
// not take) shift everything after them: the echo check catches that, and
// such an answer is dropped rather than read a byte off. A short answer is
// dropped too; the next break purges what is left.
bool LinMaster::readAnswer(LIN_FRAME_t &frame, long &err)
{
    const unsigned long expected = frame.size + answerOverhead;
    unsigned long queued = 0;
    if (!uart_.getQueueStatus(&queued, &err) || queued < expected)
        return markNotReceived(frame);
    unsigned char answer[maxDataBytes + answerOverhead] = {};
    unsigned long got = 0;
    if (!uart_.read(answer, expected, &got, &err) || got < expected)
        return markNotReceived(frame);
    if (answer[0] != frame.synch_byte || answer[1] != frame.id)
        return markNotReceived(frame);
    for (unsigned i = 0; i < frame.size; ++i)
        frame.set_data_byte(static_cast<int>(i), answer[i + 2]);
    frame.checksum = answer[expected - 1];
    frame.received_length = frame.size;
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
