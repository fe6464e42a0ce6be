#ifndef USBADAPTERMODEL_H
#define USBADAPTERMODEL_H

#include "emulatedline.h"
#include "tracelog.h"
#include "usbcontrolrequest.h"
#include "usbmodelconfig.h"

#include <QVector>

#include <memory>

class Ft232rDescriptors;
class Ft232rEeprom;
class Ft232rModel;
class UsbfsDevice;
class UsbTestBed;

// The USB-LIN adapter played at the USB level: an FT232R in a umockdev test
// bed, with the emulator's LIN line and slave behind it. A program that runs
// with the umockdev preload library (UmockdevPreload) while the model lives,
// this process or a child, finds it as a USB device and drives it through
// libusb as it would drive the real adapter.
//
// The trace file takes the adapter protocol's form: "> CONTROL ..." for each
// control request (UsbControlRequest::text()), "> OUT HEX" for bulk OUT,
// "< IN HEX" for each bulk IN that carried data (status bytes included), and
// the line's "= " events.
class UsbAdapterModel
{
public:
    explicit UsbAdapterModel(UsbModelConfig config);
    ~UsbAdapterModel();
    UsbAdapterModel(const UsbAdapterModel &) = delete;
    UsbAdapterModel &operator=(const UsbAdapterModel &) = delete;

    // Opens the trace and builds the test bed; false with a reason otherwise.
    bool start(QString &error);
    // Every control request the device got so far, in order.
    QVector<UsbControlRequest> controlRequests() const;

private:
    UsbModelConfig config_;
    TraceLog trace_;
    EmulatedLine line_;
    std::unique_ptr<Ft232rDescriptors> descriptors_;
    std::unique_ptr<Ft232rEeprom> eeprom_;
    std::unique_ptr<Ft232rModel> chip_;
    std::unique_ptr<UsbfsDevice> device_;
    std::unique_ptr<UsbTestBed> testBed_;   // last: it goes first, while its handler still lives
};

#endif // USBADAPTERMODEL_H
