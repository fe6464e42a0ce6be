/*
 * Builds the emulated adapter in dependency order: EEPROM content and descriptors from the
 * identity, the chip over them and the line, the usbfs device over the chip, then the test bed
 * that exposes the device node. Only config_, trace_ and line_ exist before start, and
 * controlRequests answers an empty list until the device is built.
 */
#include "usbadaptermodel.h"

#include "ft232rdescriptors.h"
#include "ft232reeprom.h"
#include "ft232rmodel.h"
#include "usbfsdevice.h"
#include "usbtestbed.h"

UsbAdapterModel::UsbAdapterModel(UsbModelConfig config)
    : config_(std::move(config))
    , line_(*config_.slave, trace_)
{
}

UsbAdapterModel::~UsbAdapterModel() = default;

bool UsbAdapterModel::start(QString &error)
{
    const AdapterIdentity &identity = config_.identity;
    Ft232rEeprom::Content content;
    content.vendorId = identity.eepromVendorId;
    content.productId = identity.eepromProductId;
    content.manufacturer = config_.manufacturer;
    content.description = identity.description;
    content.serial = identity.serial;
    // Checked before the trace is opened or anything is built, so failing here leaves the model
    // untouched.
    if (!Ft232rEeprom::fits(content)) {
        error = QStringLiteral("manufacturer, description and serial number do not fit into the adapter's EEPROM");
        return false;
    }
    if (!config_.tracePath.isEmpty() && !trace_.open(config_.tracePath)) {
        error = QStringLiteral("cannot write the trace file \"%1\"").arg(config_.tracePath);
        return false;
    }
    // The upper 16 bits of usbId are the vendor id and the lower 16 the product id, e.g.
    // 0x12345678 gives 0x1234 and 0x5678.
    descriptors_ = std::make_unique<Ft232rDescriptors>(identity.usbId >> 16, identity.usbId & 0xFFFF,
                                                       content.manufacturer, content.description, content.serial);
    eeprom_ = std::make_unique<Ft232rEeprom>(content);
    chip_ = std::make_unique<Ft232rModel>(*descriptors_, *eeprom_, line_);
    device_ = std::make_unique<UsbfsDevice>(*chip_, config_.faults, trace_);
    testBed_ = std::make_unique<UsbTestBed>();
    // If attaching fails, the objects above stay built, and controlRequests still answers from
    // device_.
    return testBed_->addDevice(*descriptors_, device_->handler(), error);
}

QVector<UsbControlRequest> UsbAdapterModel::controlRequests() const
{
    return device_ ? device_->controlRequests() : QVector<UsbControlRequest>();
}
