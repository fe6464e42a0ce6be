#ifndef RAWUSBDEVICE_H
#define RAWUSBDEVICE_H

#include <QByteArray>

struct libusb_context;
struct libusb_device_handle;

// The adapter at 0403:6001 opened straight through libusb, for what libftdi
// hides from its callers: whole bulk IN transfers with their status bytes.
class RawUsbDevice
{
public:
    RawUsbDevice();
    ~RawUsbDevice();
    RawUsbDevice(const RawUsbDevice &) = delete;
    RawUsbDevice &operator=(const RawUsbDevice &) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    // An FTDI vendor request without data.
    bool vendorOut(quint8 request, quint16 value);
    bool bulkOut(const QByteArray &bytes);
    // One bulk IN transfer of at most `length` bytes, as it arrived.
    QByteArray bulkIn(int length);
    // Whether a bulk IN transfer of `length` bytes ends in a timeout after `timeoutMs`.
    bool timesOut(int length, unsigned timeoutMs);

private:
    libusb_context *context_ = nullptr;
    libusb_device_handle *handle_ = nullptr;
};

#endif // RAWUSBDEVICE_H
