/*
 * Opens the first 0403:6001 device through a libusb context of its own and claims interface 0 for
 * the object's lifetime. Each transfer goes straight to libusb with a 5000 ms timeout; timesOut
 * alone takes its own.
 */
#include "rawusbdevice.h"

#include <libusb.h>

namespace {

constexpr unsigned char outEndpoint = 0x02;
constexpr unsigned char inEndpoint = 0x81;
constexpr unsigned timeoutMs = 5000;
constexpr quint16 interfaceA = 1;   // FTDI requests name the port in their index

} // namespace

RawUsbDevice::RawUsbDevice()
{
    if (libusb_init(&context_) != 0)
        return;
    // If init fails, handle_ stays null and isOpen() reports false.
    handle_ = libusb_open_device_with_vid_pid(context_, 0x0403, 0x6001);
    // A failed claim closes the handle again, so the destructor releases only a claimed interface.
    if (handle_ && libusb_claim_interface(handle_, 0) != 0) {
        libusb_close(handle_);
        handle_ = nullptr;
    }
}

RawUsbDevice::~RawUsbDevice()
{
    if (handle_) {
        libusb_release_interface(handle_, 0);
        libusb_close(handle_);
    }
    if (context_)
        libusb_exit(context_);
}

bool RawUsbDevice::vendorOut(quint8 request, quint16 value)
{
    return libusb_control_transfer(handle_, LIBUSB_REQUEST_TYPE_VENDOR | LIBUSB_ENDPOINT_OUT, request, value,
                                   interfaceA, nullptr, 0, timeoutMs)
        == 0;
}

bool RawUsbDevice::bulkOut(const QByteArray &bytes)
{
    // libusb takes a non-const buffer, hence the copy. Success needs a zero status and every byte
    // sent.
    QByteArray copy = bytes;
    int sent = 0;
    return libusb_bulk_transfer(handle_, outEndpoint, reinterpret_cast<unsigned char *>(copy.data()), copy.size(),
                                &sent, timeoutMs)
            == 0
        && sent == bytes.size();
}

QByteArray RawUsbDevice::bulkIn(int length)
{
    QByteArray bytes(length, '\0');
    int received = 0;
    if (libusb_bulk_transfer(handle_, inEndpoint, reinterpret_cast<unsigned char *>(bytes.data()), length,
                             &received, timeoutMs)
        != 0)
        return QByteArray();
    // Trimmed to the bytes that arrived; a failed transfer also gives an empty array.
    return bytes.left(received);
}

bool RawUsbDevice::timesOut(int length, unsigned timeoutMs)
{
    QByteArray bytes(length, '\0');
    int received = 0;
    // The parameter hides the 5000 ms constant. Any result other than a timeout, data or error,
    // gives false.
    return libusb_bulk_transfer(handle_, inEndpoint, reinterpret_cast<unsigned char *>(bytes.data()), length,
                                &received, timeoutMs)
        == LIBUSB_ERROR_TIMEOUT;
}
