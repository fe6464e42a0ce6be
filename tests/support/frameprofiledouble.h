#ifndef FRAMEPROFILEDOUBLE_H
#define FRAMEPROFILEDOUBLE_H

#include <interfaces/icommunication.h>

#include <QByteArray>

// The frame rules of the USB-LIN profile for test doubles of a communication
// profile, so that no double promises more than the profile keeps: the modes
// each operation takes, the frames it refuses, when a frame counts as sent
// and when an answer counts as received. A double says only what the adapter
// and the bus do; the communication contract test holds every double and the
// profile to the same rules.
class FrameProfileDouble : public ICommunication
{
public:
    // What one header brought back.
    struct Arrival {
        long adapterStatus = 0;    // non-zero: an adapter call of the exchange failed
        bool ownEcho = true;       // the echo read back was the header's own
        QByteArray bytes;          // what the slave put on the bus: data bytes, then checksum
    };

    bool send(LIN_FRAME_t &frame, long &err, int mode) override;
    bool receive(LIN_FRAME_t &frame, long &err, int mode) override;
    bool sendreceive(LIN_FRAME_t &tx, LIN_FRAME_t &rx, long &err, int mode) override;

protected:
    // The rules themselves, for doubles that record the operations their own way.
    bool sendFrame(LIN_FRAME_t &frame, long &err, int mode);
    bool receiveFrame(LIN_FRAME_t &frame, long &err, int mode);

    // The frame (mode 2: the go-to-sleep frame) goes on the bus; the adapter
    // status, 0 when it went out.
    virtual long publish(const LIN_FRAME_t &frame, int mode) = 0;
    // The frame's header goes on the bus, and what came back.
    virtual Arrival fetch(const LIN_FRAME_t &header) = 0;
};

#endif // FRAMEPROFILEDOUBLE_H
