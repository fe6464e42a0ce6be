#include "ftdiadapterdriver.h"

#include "ftdiadapterdevice.h"
#include "ftstatus.h"

#include <ftdi.h>
#include <libusb.h>

namespace {

struct DeviceListDeleter {
    void operator()(ftdi_device_list *list) const { ftdi_list_free(&list); }
};
using DeviceListPtr = std::unique_ptr<ftdi_device_list, DeviceListDeleter>;

// The chip generation shows in the USB descriptor's device release number;
// libftdi tells the chips apart the same way.
unsigned long deviceType(uint16_t bcdDevice)
{
    switch (bcdDevice) {
    case 0x0200: return FtDeviceType::am;
    case 0x0400: return FtDeviceType::bm;
    case 0x0500: return FtDeviceType::ft2232c;
    case 0x0600: return FtDeviceType::ft232r;
    case 0x0700: return FtDeviceType::ft2232h;
    case 0x0800: return FtDeviceType::ft4232h;
    case 0x0900: return FtDeviceType::ft232h;
    case 0x1000: return FtDeviceType::xSeries;
    default: return FtDeviceType::unknown;
    }
}

// Reading the strings opens the device for a moment; without permission on it
// they stay empty and the adapter is still listed.
AdapterNode describe(ftdi_context *ftdi, libusb_device *device, int index)
{
    AdapterNode node;
    node.index = index;
    libusb_device_descriptor descriptor {};
    if (libusb_get_device_descriptor(device, &descriptor) == 0) {
        node.type = deviceType(descriptor.bcdDevice);
        node.id = static_cast<unsigned long>(descriptor.idVendor) << 16 | descriptor.idProduct;
    }
    if (libusb_get_device_speed(device) >= LIBUSB_SPEED_HIGH)
        node.flags |= 2;
    node.location = static_cast<unsigned long>(libusb_get_bus_number(device)) << 8
        | libusb_get_port_number(device);
    char description[64] = {};
    char serial[16] = {};
    if (ftdi_usb_get_strings2(ftdi, device, nullptr, 0, description, sizeof(description),
                              serial, sizeof(serial)) == 0) {
        node.description = description;
        node.serial = serial;
    }
    return node;
}

// Vendor and product 0 make libftdi look for every product id FTDI ships.
long findAll(ftdi_context *ftdi, DeviceListPtr &list)
{
    ftdi_device_list *found = nullptr;
    if (ftdi_usb_find_all(ftdi, &found, 0, 0) < 0)
        return FtStatus::otherError;
    list.reset(found);
    return FtStatus::ok;
}

} // namespace

long FtdiAdapterDriver::enumerate(std::vector<AdapterNode> &nodes)
{
    // Without a USB subsystem there is no adapter either.
    FtdiContextPtr ftdi(ftdi_new());
    if (!ftdi)
        return FtStatus::ok;
    DeviceListPtr list;
    const long status = findAll(ftdi.get(), list);
    if (status != FtStatus::ok)
        return status;
    int index = 0;
    for (ftdi_device_list *entry = list.get(); entry; entry = entry->next)
        nodes.push_back(describe(ftdi.get(), entry->dev, index++));
    return FtStatus::ok;
}

long FtdiAdapterDriver::open(int index, std::unique_ptr<AdapterDevice> &device)
{
    FtdiContextPtr ftdi(ftdi_new());
    if (!ftdi || index < 0)
        return FtStatus::deviceNotFound;
    DeviceListPtr list;
    if (findAll(ftdi.get(), list) != FtStatus::ok)
        return FtStatus::deviceNotFound;
    ftdi_device_list *entry = list.get();
    for (int i = 0; entry && i < index; ++i)
        entry = entry->next;
    if (!entry)
        return FtStatus::deviceNotFound;
    const AdapterNode node = describe(ftdi.get(), entry->dev, index);
    if (ftdi_usb_open_dev(ftdi.get(), entry->dev) < 0)
        return FtStatus::deviceNotOpened;
    device = std::make_unique<FtdiAdapterDevice>(std::move(ftdi), node);
    return FtStatus::ok;
}
