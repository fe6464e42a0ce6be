#ifndef USBFSDEVICE_H
#define USBFSDEVICE_H

#include "usbcontrolrequest.h"
#include "usbfaults.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMutex>
#include <QVector>

#include <list>

class Ft232rModel;
class TraceLog;
struct _UMockdevIoctlBase;
struct _UMockdevIoctlClient;
struct _UMockdevIoctlData;

// The device node of the emulated adapter as libusb drives it: the usbfs
// ioctls of every client process, answered on umockdev's own thread. Control
// and bulk transfers arrive as URBs; control and bulk OUT are carried out when
// submitted, bulk IN when reaped, once the chip would send. A reap that finds
// only a bulk IN the chip still holds back waits for it, a millisecond at the
// most, instead of sending the client round again at once: the node is a
// plain file, so the client would otherwise spin on it.
class UsbfsDevice
{
public:
    UsbfsDevice(Ft232rModel &model, const UsbFaults &faults, TraceLog &trace);
    ~UsbfsDevice();
    UsbfsDevice(const UsbfsDevice &) = delete;
    UsbfsDevice &operator=(const UsbfsDevice &) = delete;

    // The handler to attach to the device node.
    _UMockdevIoctlBase *handler() const { return handler_; }
    // Every control request so far, in order. Safe from any thread.
    QVector<UsbControlRequest> controlRequests() const;

private:
    struct Urb;

    static int onIoctl(_UMockdevIoctlBase *handler, _UMockdevIoctlClient *client, void *self);
    static void onVanished(_UMockdevIoctlBase *handler, _UMockdevIoctlClient *client, void *self);

    void handle(_UMockdevIoctlClient *client);
    void answerDeviceRequest(_UMockdevIoctlClient *client, unsigned long request, _UMockdevIoctlData *argument);
    void submit(_UMockdevIoctlClient *client, _UMockdevIoctlData *argument);
    void reap(_UMockdevIoctlClient *client, _UMockdevIoctlData *argument);
    void discard(_UMockdevIoctlClient *client, _UMockdevIoctlData *argument);
    void forget(_UMockdevIoctlClient *client);
    std::list<Urb>::iterator nextReady(_UMockdevIoctlClient *client, qint64 &delayNs);
    void runControl(Urb &urb);
    void runBulkOut(Urb &urb);
    void runBulkIn(Urb &urb);
    void fail(Urb &urb, UsbFaults::Effect effect);
    void vanish();

    Ft232rModel &model_;
    UsbFaults faults_;
    TraceLog &trace_;
    _UMockdevIoctlBase *handler_;
    QElapsedTimer clock_;
    std::list<Urb> urbs_;   // submitted and not yet reaped, in order
    bool gone_ = false;
    QVector<UsbControlRequest> record_;
    mutable QMutex mutex_;
};

#endif // USBFSDEVICE_H
