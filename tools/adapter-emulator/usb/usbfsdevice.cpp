// GLib before Qt: its headers use names that Qt's keywords would replace.
#include <umockdev.h>

#include "usbfsdevice.h"

#include "ft232rmodel.h"
#include "tracelog.h"

#include <QMutexLocker>
#include <QtEndian>

#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// A control URB's buffer must hold at least this many bytes, and a reply goes after them.
constexpr int setupLength = 8;   // bytes of a control request's setup packet
// Longest wait for a held bulk IN inside one reap: a client whose transfer
// times out earlier hears of it no later than this.
constexpr qint64 reapWaitNs = 1000000;

// Drops the reference to resolved client memory when a DataPtr goes away.
struct DataUnref {
    void operator()(UMockdevIoctlData *data) const { g_object_unref(data); }
};
using DataPtr = std::unique_ptr<UMockdevIoctlData, DataUnref>;

// The client's memory the argument points to, `length` bytes of it.
DataPtr pointedTo(UMockdevIoctlData *argument, gsize length)
{
    // Resolves the pointer in the argument into a view of `length` bytes; callers take a null
    // result as a bad address and answer EFAULT.
    return DataPtr(umockdev_ioctl_data_resolve(argument, 0, length, nullptr));
}

// Ends the client's pending ioctl; failures here pass -1 with the errno in `error`.
void complete(UMockdevIoctlClient *client, long result, int error = 0)
{
    umockdev_ioctl_client_complete(client, result, error);
}

QByteArray bytesOf(const UMockdevIoctlData *data, int offset, int length)
{
    // Callers must keep offset and length within the data's length.
    return QByteArray(reinterpret_cast<const char *>(data->data) + offset, length);
}

// What a failed transfer reports: a stall, a transfer error, or a device gone.
int urbStatus(UsbFaults::Effect effect)
{
    // Stall gives -EPIPE, Vanish -ESHUTDOWN, and every other effect, IoError included, -EPROTO;
    // the value goes straight into the URB's status.
    switch (effect) {
    case UsbFaults::Stall: return -EPIPE;
    case UsbFaults::Vanish: return -ESHUTDOWN;
    default: return -EPROTO;
    }
}

// How a transfer that `effect` fails ends, control or bulk alike.
UsbControlRequest::Outcome failedOutcome(UsbFaults::Effect effect)
{
    // Grouped as in urbStatus, so a trace's marker matches the status the client got.
    switch (effect) {
    case UsbFaults::Stall: return UsbControlRequest::Stalled;
    case UsbFaults::Vanish: return UsbControlRequest::Gone;
    default: return UsbControlRequest::Failed;
    }
}

QByteArray failureSuffix(UsbFaults::Effect effect)
{
    // Bulk traces reuse the control markers, e.g. " (stalled)" for a stall.
    return UsbControlRequest::outcomeText(failedOutcome(effect)).toUtf8();
}

} // namespace

// A submitted URB, held until its client reaps it; the header's client_addr identifies it in a
// discard, and results are written through the header and buffer.
struct UsbfsDevice::Urb {
    Urb(UMockdevIoctlClient *owner, DataPtr header, DataPtr data, qint64 submitted)
        : client(owner)
        , urb(std::move(header))
        , buffer(std::move(data))
        , submittedNs(submitted)
    {
    }
    usbdevfs_urb &fields() const { return *reinterpret_cast<usbdevfs_urb *>(urb->data); }
    // Bit 0x80 of a USB endpoint address marks the IN direction.
    bool isBulkIn() const { return fields().type == USBDEVFS_URB_TYPE_BULK && (fields().endpoint & 0x80); }
    // Once done, a reap hands the URB back without asking the chip; discard finishes it too, with
    // -ENOENT.
    void finish(int status, int length)
    {
        fields().status = status;
        fields().actual_length = length;
        done = true;
    }

    UMockdevIoctlClient *client;
    DataPtr urb;
    DataPtr buffer;   // null for a transfer without data
    // Submission time on clock_, from which nextReady works out how long a bulk IN has waited.
    qint64 submittedNs;
    bool done = false;
};

// faults_ is a copy, so this device counts transfers from zero and the caller's rules stay
// unchanged.
UsbfsDevice::UsbfsDevice(Ft232rModel &model, const UsbFaults &faults, TraceLog &trace)
    : model_(model)
    , faults_(faults)
    , trace_(trace)
    , handler_(umockdev_ioctl_base_new())
{
    // Started with the device, so submittedNs and the reap's "now" share one time base.
    clock_.start();
    // Both handlers carry this as user data, and the destructor disconnects by it before the
    // object goes.
    g_signal_connect(handler_, "handle-ioctl", G_CALLBACK(&UsbfsDevice::onIoctl), this);
    g_signal_connect(handler_, "client-vanished", G_CALLBACK(&UsbfsDevice::onVanished), this);
}

UsbfsDevice::~UsbfsDevice()
{
    g_signal_handlers_disconnect_by_data(handler_, this);
    // URBs release their client memory references before the handler they came through is
    // released.
    urbs_.clear();
    g_object_unref(handler_);
}

QVector<UsbControlRequest> UsbfsDevice::controlRequests() const
{
    // The handlers take the same mutex on umockdev's thread, so the copy never sees an append
    // halfway.
    QMutexLocker lock(&mutex_);
    return record_;
}

int UsbfsDevice::onIoctl(_UMockdevIoctlBase *, _UMockdevIoctlClient *client, void *self)
{
    auto *device = static_cast<UsbfsDevice *>(self);
    // The mutex is held for the whole request, including any wait inside reap.
    QMutexLocker lock(&device->mutex_);
    device->handle(client);
    // Trace lines written while handling are flushed after each ioctl.
    device->trace_.flush();
    return TRUE;
}

// A client that ended, or closed the node, takes its transfers with it.
void UsbfsDevice::onVanished(_UMockdevIoctlBase *, _UMockdevIoctlClient *client, void *self)
{
    auto *device = static_cast<UsbfsDevice *>(self);
    QMutexLocker lock(&device->mutex_);
    device->forget(client);
}

void UsbfsDevice::handle(UMockdevIoctlClient *client)
{
    const gulong request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData *argument = umockdev_ioctl_client_get_arg(client);
    // Reap and discard are still served after a vanish, so clients can collect pending URBs; every
    // other request then fails with ENODEV.
    if (request == USBDEVFS_REAPURB || request == USBDEVFS_REAPURBNDELAY)
        reap(client, argument);
    else if (request == USBDEVFS_DISCARDURB)
        discard(client, argument);
    else if (gone_)
        complete(client, -1, ENODEV);
    else if (request == USBDEVFS_SUBMITURB)
        submit(client, argument);
    else
        answerDeviceRequest(client, request, argument);
}

// What the kernel answers without the device: interfaces, endpoints, drivers.
void UsbfsDevice::answerDeviceRequest(UMockdevIoctlClient *client, unsigned long request,
                                      UMockdevIoctlData *argument)
{
    switch (request) {
    case USBDEVFS_GET_CAPABILITIES: {
        const DataPtr capabilities = pointedTo(argument, sizeof(quint32));
        if (!capabilities)
            return complete(client, -1, EFAULT);
        // Written into the client's quint32 in host byte order.
        const quint32 offered = USBDEVFS_CAP_ZERO_PACKET | USBDEVFS_CAP_BULK_CONTINUATION
            | USBDEVFS_CAP_NO_PACKET_SIZE_LIM | USBDEVFS_CAP_REAP_AFTER_DISCONNECT;
        std::memcpy(capabilities->data, &offered, sizeof(offered));
        return complete(client, 0);
    }
    // Interface, configuration, halt and reset requests change nothing here and succeed.
    case USBDEVFS_CLAIMINTERFACE:
    case USBDEVFS_RELEASEINTERFACE:
    case USBDEVFS_SETINTERFACE:
    case USBDEVFS_SETCONFIGURATION:
    case USBDEVFS_CLEAR_HALT:
    case USBDEVFS_RESETEP:
    case USBDEVFS_RESET:
        return complete(client, 0);
    case USBDEVFS_GETDRIVER:
    case USBDEVFS_IOCTL:   // no kernel driver is bound, so none can be detached
        return complete(client, -1, ENODATA);
    default:
        // An unknown ioctl gets ENOTTY.
        return complete(client, -1, ENOTTY);
    }
}

void UsbfsDevice::submit(UMockdevIoctlClient *client, UMockdevIoctlData *argument)
{
    DataPtr header = pointedTo(argument, sizeof(usbdevfs_urb));
    if (!header)
        return complete(client, -1, EFAULT);
    const auto &fields = *reinterpret_cast<const usbdevfs_urb *>(header->data);
    const bool control = fields.type == USBDEVFS_URB_TYPE_CONTROL;
    // Only control and bulk URBs are taken; a control URB needs the 8-byte setup packet, and a
    // negative length is refused before its cast to gsize.
    if ((!control && fields.type != USBDEVFS_URB_TYPE_BULK) || fields.buffer_length < 0
        || (control && fields.buffer_length < setupLength))
        return complete(client, -1, EINVAL);
    DataPtr buffer;
    if (fields.buffer_length > 0) {
        // The data pointer sits inside the URB struct, so it is resolved from the header at that
        // field's offset.
        buffer.reset(umockdev_ioctl_data_resolve(header.get(), offsetof(usbdevfs_urb, buffer),
                                                 static_cast<gsize>(fields.buffer_length), nullptr));
        if (!buffer)
            return complete(client, -1, EFAULT);
    }
    // Queued before it runs, so a control or bulk OUT URB that finishes at once still waits in
    // urbs_ for the client's reap.
    urbs_.emplace_back(client, std::move(header), std::move(buffer), clock_.nsecsElapsed());
    Urb &urb = urbs_.back();
    // A bulk IN stays pending here; runBulkIn runs only when a reap finds the chip ready.
    if (control)
        runControl(urb);
    else if (!urb.isBulkIn())
        runBulkOut(urb);
    // Submission succeeds even when the transfer failed; the failure shows in the URB's status
    // when it is reaped.
    complete(client, 0);
}

void UsbfsDevice::reap(UMockdevIoctlClient *client, UMockdevIoctlData *argument)
{
    qint64 delayNs = 0;
    auto urb = nextReady(client, delayNs);
    // When only a bulk IN the chip answers later is pending, the reap sleeps that delay, capped at
    // reapWaitNs, and looks once more: a 0.3 ms delay sleeps 0.3 ms, a 5 ms delay sleeps 1 ms.
    if (urb == urbs_.end() && delayNs > 0) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::min(delayNs, reapWaitNs)));
        urb = nextReady(client, delayNs);
    }
    if (urb == urbs_.end())
        return complete(client, -1, gone_ ? ENODEV : EAGAIN);
    const DataPtr slot = pointedTo(argument, sizeof(void *));   // where the client gets the URB's address
    if (!slot)
        return complete(client, -1, EFAULT);
    // An unfinished URB here is a bulk IN, since control and bulk OUT finish at submission, by
    // running or by failing.
    if (!urb->done)
        runBulkIn(*urb);
    // The client receives the URB's own address; then the entry and its references go.
    umockdev_ioctl_data_set_ptr(slot.get(), 0, urb->urb.get());
    urbs_.erase(urb);
    complete(client, 0);
}

// The client's first transfer that is over or that the chip answers now;
// otherwise none, and `delayNs` says how long until a bulk IN is answered.
std::list<UsbfsDevice::Urb>::iterator UsbfsDevice::nextReady(UMockdevIoctlClient *client, qint64 &delayNs)
{
    delayNs = 0;
    const qint64 now = clock_.nsecsElapsed();
    for (auto urb = urbs_.begin(); urb != urbs_.end(); ++urb) {
        if (urb->client != client)
            continue;
        if (urb->done || gone_)
            return urb;
        // inDelayNs gets the buffer length and the time already waited; 0 means the chip answers
        // now.
        const qint64 delay = model_.inDelayNs(urb->fields().buffer_length, now - urb->submittedNs);
        if (delay == 0)
            return urb;
        // Keeps the smallest nonzero delay among the client's waiting URBs, e.g. 4 ms and 2 ms
        // leave 2 ms.
        delayNs = delayNs == 0 ? delay : std::min(delayNs, delay);
    }
    return urbs_.end();
}

// The argument is the URB's address itself.
void UsbfsDevice::discard(UMockdevIoctlClient *client, UMockdevIoctlData *argument)
{
    // The argument must hold a whole gulong before it is read as the address.
    if (argument->data_len < static_cast<gint>(sizeof(gulong)))
        return complete(client, -1, EINVAL);
    const gulong address = *reinterpret_cast<const gulong *>(argument->data);
    for (Urb &urb : urbs_) {
        // Only a pending URB of the same client is discarded; it still has to be reaped. A
        // finished or unknown one gets EINVAL.
        if (urb.client == client && urb.urb->client_addr == address && !urb.done) {
            urb.finish(-ENOENT, 0);
            return complete(client, 0);
        }
    }
    complete(client, -1, EINVAL);
}

void UsbfsDevice::forget(UMockdevIoctlClient *client)
{
    // Every URB of that client goes, finished or not, and none is answered.
    urbs_.remove_if([client](const Urb &urb) { return urb.client == client; });
}

void UsbfsDevice::runControl(Urb &urb)
{
    // Non-null, since submit requires a control URB's buffer to hold the setup packet.
    const guint8 *setup = urb.buffer->data;
    UsbControlRequest request;
    request.requestType = setup[0];
    request.request = setup[1];
    // Setup fields are little-endian, e.g. bytes 9C 80 give value 0x809C.
    request.value = qFromLittleEndian<quint16>(setup + 2);
    request.index = qFromLittleEndian<quint16>(setup + 4);
    request.length = qFromLittleEndian<quint16>(setup + 6);
    // The counter advances for every control request, so @N counts them all, whether or not the
    // chip takes them.
    const UsbFaults::Effect effect = faults_.next(UsbFaults::Control);
    if (effect != UsbFaults::None) {
        request.meaning = QStringLiteral("not carried out");
        request.outcome = failedOutcome(effect);
    } else {
        QByteArray reply;
        const bool taken = model_.control(request, reply);
        // room is what follows the setup packet; an IN reply is cut to it and an OUT request
        // copies nothing, e.g. a 12-byte buffer with a 10-byte reply returns 4 bytes.
        const int room = urb.fields().buffer_length - setupLength;
        const int length = request.isIn() ? std::min(room, reply.size()) : 0;
        std::memcpy(urb.buffer->data + setupLength, reply.constData(), static_cast<size_t>(length));
        // A request the chip does not take is answered with a stall, -EPIPE.
        request.outcome = taken ? UsbControlRequest::Done : UsbControlRequest::Stalled;
        urb.finish(taken ? 0 : -EPIPE, length);
    }
    // Faulted requests are recorded too, with the failed outcome, so the record holds every
    // control URB in order.
    record_.append(request);
    trace_.request("CONTROL " + request.text().toUtf8());
    // fail runs after tracing, so a vanish's "device gone" event follows the request in the trace.
    if (effect != UsbFaults::None)
        fail(urb, effect);
}

void UsbfsDevice::runBulkOut(Urb &urb)
{
    const int length = urb.fields().buffer_length;
    // A zero-length bulk OUT still counts for faults and reaches the chip with no bytes.
    const QByteArray bytes = length > 0 ? bytesOf(urb.buffer.get(), 0, length) : QByteArray();
    const UsbFaults::Effect effect = faults_.next(UsbFaults::BulkOut);
    if (effect != UsbFaults::None) {
        // A faulted OUT is traced with its marker but never reaches the chip, so its bytes are
        // lost.
        trace_.request("OUT " + bytes.toHex().toUpper() + failureSuffix(effect));
        return fail(urb, effect);
    }
    trace_.request("OUT " + bytes.toHex().toUpper());
    model_.bulkOut(bytes);
    urb.finish(0, length);
}

void UsbfsDevice::runBulkIn(Urb &urb)
{
    // After a vanish, every reaped bulk IN ends with -ESHUTDOWN without asking the chip.
    if (gone_)
        return urb.finish(-ESHUTDOWN, 0);
    // Only a bulk IN while the chip has received data counts for fault rules; any other bulk IN
    // neither counts nor is traced.
    const bool carriesData = model_.hasReceived();
    const UsbFaults::Effect effect = carriesData ? faults_.next(UsbFaults::BulkIn) : UsbFaults::None;
    // Stall, io and vanish end the transfer before the chip is read, so its data waits for the
    // next bulk IN; short reads with the chip's loss flag set.
    if (effect != UsbFaults::None && effect != UsbFaults::Short) {
        trace_.reply("IN" + failureSuffix(effect));
        return fail(urb, effect);
    }
    const QByteArray packets = model_.bulkIn(urb.fields().buffer_length, effect == UsbFaults::Short);
    // A zero-length bulk IN has no buffer, so nothing is copied.
    if (urb.buffer)
        std::memcpy(urb.buffer->data, packets.constData(), static_cast<size_t>(packets.size()));
    if (carriesData)
        trace_.reply("IN " + packets.toHex().toUpper() + (effect == UsbFaults::Short ? " (short)" : ""));
    urb.finish(0, packets.size());
}

// Ends a transfer that `effect` hits; a vanished device fails every later one.
void UsbfsDevice::fail(Urb &urb, UsbFaults::Effect effect)
{
    // A failed transfer moves no bytes.
    urb.finish(urbStatus(effect), 0);
    if (effect == UsbFaults::Vanish)
        vanish();
}

void UsbfsDevice::vanish()
{
    // Never cleared, so the device stays gone for the rest of this object's life.
    gone_ = true;
    trace_.event(QStringLiteral("device gone"));
}
