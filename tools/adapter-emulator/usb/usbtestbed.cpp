// GLib before Qt: its headers use names that Qt's keywords would replace.
#include <umockdev.h>

#include "usbtestbed.h"

#include "ft232rdescriptors.h"

namespace {

// The device record's sysfs path; the string and descriptor attributes are set on it after the
// record is added.
const char *const devicePath = "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-1";
// Matches the record's N: and DEVNAME lines; the handler is attached here and detached in the
// destructor.
const char *const deviceNode = "/dev/bus/usb/001/002";

// The root hub and the device as udev records them. libusb reads the numbers
// from sysfs and the descriptors from the "descriptors" attribute.
QByteArray record(const Ft232rDescriptors &descriptors)
{
    // PRODUCT takes unpadded lower-case hex, e.g. vendor 0x1234, product 0x5678 and release 0x0100
    // give "1234/5678/100"; the id attributes below are padded to four digits.
    const QString ids = QStringLiteral("%1/%2/%3")
                            .arg(descriptors.vendorId(), 0, 16)
                            .arg(descriptors.productId(), 0, 16)
                            .arg(Ft232rDescriptors::deviceRelease, 0, 16);
    // Two records, root hub first, split by an empty line; each A: value ends in a written "\n",
    // which the record format reads as a newline.
    return QStringLiteral(
               "P: /devices/pci0000:00/0000:00:14.0/usb1\n"
               "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: BUSNUM=001\nE: DEVNUM=001\n"
               "A: busnum=1\\n\nA: devnum=1\\n\nA: speed=480\\n\n\n"
               "P: /devices/pci0000:00/0000:00:14.0/usb1/1-1\n"
               "N: bus/usb/001/002\n"
               "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DRIVER=usb\nE: DEVNAME=/dev/bus/usb/001/002\n"
               "E: PRODUCT=%1\nE: TYPE=0/0/0\nE: BUSNUM=001\nE: DEVNUM=002\nE: MAJOR=189\nE: MINOR=1\n"
               "A: dev=189:1\\n\nA: busnum=1\\n\nA: devnum=2\\n\nA: speed=12\\n\n"
               "A: idVendor=%2\\n\nA: idProduct=%3\\n\nA: bcdDevice=%4\\n\n"
               "A: bConfigurationValue=1\\n\nA: bNumConfigurations=1\\n\nA: bMaxPacketSize0=8\\n\n")
        .arg(ids)
        .arg(descriptors.vendorId(), 4, 16, QLatin1Char('0'))
        .arg(descriptors.productId(), 4, 16, QLatin1Char('0'))
        .arg(Ft232rDescriptors::deviceRelease, 4, 16, QLatin1Char('0'))
        .toUtf8();
}

} // namespace

UsbTestBed::UsbTestBed()
    : testbed_(umockdev_testbed_new())
{
}

UsbTestBed::~UsbTestBed()
{
    // Detached only if attaching succeeded, so a failed addDevice needs no undo here.
    if (attached_)
        umockdev_testbed_detach_ioctl(testbed_, deviceNode, nullptr);
    g_object_unref(testbed_);
}

bool UsbTestBed::addDevice(const Ft232rDescriptors &descriptors, _UMockdevIoctlBase *handler, QString &error)
{
    GError *failure = nullptr;
    // Attributes and the handler are set only once the record is in; if adding fails, attached_
    // stays false.
    if (umockdev_testbed_add_from_string(testbed_, record(descriptors).constData(), &failure)) {
        // Set apart from the record, so that no character of theirs is read as an escape.
        const char *const names[] = { "manufacturer", "product", "serial" };
        // text(1), text(2) and text(3) go into manufacturer, product and serial, through
        // names[index - 1].
        for (int index = 1; index <= 3; ++index) {
            const QByteArray value = descriptors.text(index).toUtf8() + '\n';
            umockdev_testbed_set_attribute(testbed_, devicePath, names[index - 1], value.constData());
        }
        QByteArray all = descriptors.all();
        // Given the exact size, so zero bytes inside the descriptors are kept.
        umockdev_testbed_set_attribute_binary(testbed_, devicePath, "descriptors",
                                              reinterpret_cast<guint8 *>(all.data()), all.size());
        attached_ = umockdev_testbed_attach_ioctl(testbed_, deviceNode, handler, &failure);
    }
    // At most one call sets failure, since attach runs only after a successful add; the message
    // comes from whichever failed.
    if (failure) {
        error = QStringLiteral("cannot build the USB test bed: %1").arg(QString::fromUtf8(failure->message));
        g_error_free(failure);
    }
    // Success means the handler got attached.
    return attached_;
}
