/*
 * Each send holds frame_lock for one frame only, so callers on different threads take turns frame
 * by frame.
 */
#include "lin/linbusaccess.h"

#include "interfaces/idevice.h"

bool LinBusAccess::sendRx(IDevice &device, LIN_FRAME_t &frame)
{
    QMutexLocker lock(&frame_lock);
    return device.send_rx_frame(frame);
}

bool LinBusAccess::sendTx(IDevice &device, LIN_FRAME_t &frame)
{
    QMutexLocker lock(&frame_lock);
    return device.send_tx_frame(frame);
}

bool LinBusAccess::send(ICommunication &profile, LIN_FRAME_t &frame, long &err, int mode)
{
    QMutexLocker lock(&frame_lock);
    return profile.send(frame, err, mode);
}
