#include "frameprofiledouble.h"

namespace {

constexpr long refusedFrame = 6;     // the adapter layer's "invalid parameter"
constexpr int sleepMode = 2;

bool fitsTheRecord(const LIN_FRAME_t &frame)
{
    return frame.size <= 8 && frame.baudrate > 0 && frame.baudrate <= 65535;
}

bool notReceived(LIN_FRAME_t &frame)
{
    frame.received_length = 0;
    frame.status = "LIN TX frame not yet fully received";
    return false;
}

} // namespace

bool FrameProfileDouble::send(LIN_FRAME_t &frame, long &err, int mode)
{
    return sendFrame(frame, err, mode);
}

bool FrameProfileDouble::receive(LIN_FRAME_t &frame, long &err, int mode)
{
    return receiveFrame(frame, err, mode);
}

bool FrameProfileDouble::sendreceive(LIN_FRAME_t &tx, LIN_FRAME_t &rx, long &err, int)
{
    return send(tx, err, 0) && receive(rx, err, 0);
}

// The go-to-sleep frame leaves the caller's frame and err alone.
bool FrameProfileDouble::sendFrame(LIN_FRAME_t &frame, long &err, int mode)
{
    if (mode == sleepMode)
        return publish(frame, mode) == 0;
    if (mode != 0 && mode != 1 && mode != 3 && mode != 4)
        return false;
    if (!fitsTheRecord(frame)) {
        err = refusedFrame;
        return false;
    }
    err = publish(frame, mode);
    if (err != 0)
        return false;
    frame.status.clear();
    return true;
}

// An answer counts when the header went out, its own echo came back and all
// `size` data bytes and the checksum arrived; its checksum is passed on as it
// came. Otherwise the frame keeps its data.
bool FrameProfileDouble::receiveFrame(LIN_FRAME_t &frame, long &err, int mode)
{
    if (mode != 0 && mode != 1)
        return false;
    if (!fitsTheRecord(frame)) {
        err = refusedFrame;
        return false;
    }
    const Arrival arrival = fetch(frame);
    err = arrival.adapterStatus;
    if (err != 0 || !arrival.ownEcho || arrival.bytes.size() < frame.size + 1)
        return notReceived(frame);
    for (int i = 0; i < frame.size; ++i)
        frame.set_data_byte(i, static_cast<uint8_t>(arrival.bytes.at(i)));
    frame.checksum = static_cast<uint8_t>(arrival.bytes.at(frame.size));
    frame.received_length = frame.size;
    frame.status.clear();
    return true;
}
