#ifndef USBTESTBED_H
#define USBTESTBED_H

#include <QString>

class Ft232rDescriptors;
struct _UMockdevIoctlBase;
struct _UMockdevTestbed;

// A umockdev test bed: a sysfs and /dev of this process's own that a program
// started with the umockdev preload library (see UmockdevPreload) sees instead
// of the real ones. It holds one full-speed USB device, bus 1 port 1, whose
// device node /dev/bus/usb/001/002 is answered by a handler. Creating it sets
// UMOCKDEV_DIR in this process's environment; destroying it removes it again.
class UsbTestBed
{
public:
    UsbTestBed();
    ~UsbTestBed();
    UsbTestBed(const UsbTestBed &) = delete;
    UsbTestBed &operator=(const UsbTestBed &) = delete;

    // Adds the device described by `descriptors`; false with a reason otherwise.
    bool addDevice(const Ft232rDescriptors &descriptors, _UMockdevIoctlBase *handler, QString &error);

private:
    _UMockdevTestbed *testbed_;
    bool attached_ = false;
};

#endif // USBTESTBED_H
