#ifndef LINBUSACCESS_H
#define LINBUSACCESS_H

#include "interfaces/lin_frame.h"

#include <QMutex>

class ICommunication;
class IDevice;

// The LIN page's way onto the bus: one frame on the adapter at a time,
// whichever of the page's threads sends it. The device serialises its own
// frames, but a batch upload goes to the communication profile directly, so
// the page holds a lock of its own around every single frame (never around a
// whole pass or upload, so that the senders take turns frame by frame).
class LinBusAccess
{
public:
    bool sendRx(IDevice &device, LIN_FRAME_t &frame);
    bool sendTx(IDevice &device, LIN_FRAME_t &frame);
    // Straight to the communication profile, in one of its send modes.
    bool send(ICommunication &profile, LIN_FRAME_t &frame, long &err, int mode);

private:
    QMutex frame_lock;
};

#endif // LINBUSACCESS_H
