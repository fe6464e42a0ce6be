/*
 * Wraps one opened adapter for the profile. open() gets an AdapterDevice from the driver and
 * applies fixed USB and line settings. Each later call goes through onHandle(), so it returns the
 * invalid-handle status when nothing is open. check() turns a status into true or false and writes
 * a line for each failure. The device-list calls pass straight to the driver, which keeps the list
 * between countDevices() and listDevices(). open() must succeed before any line call, and
 * closeHandle() ends the handle whatever the outcome.
 */
#include "cuart.h"

#include "adapterdriver.h"
#include "formatstring.h"
#include "ftstatus.h"
#include "profileservices.h"

#include <vector>

namespace {
// Fixed adapter set-up: the frame timings rely on these, whatever the settings
// store's "USB" keys say.
constexpr unsigned long usbTransferSize = 64;   // bytes
constexpr unsigned char latencyTimer = 1;       // milliseconds
// Becomes the event character in open(); the line feed replaces it only if setEventChar() is
// called later.
constexpr unsigned char linSynchByte = 0x55;
constexpr unsigned long openBaudRate = 19200;   // bit/s
constexpr unsigned char lineFeed = 0x0A;
constexpr unsigned short xonXoffFlowControl = 0x400;
constexpr unsigned char xon = 0x11;
constexpr unsigned char xoff = 0x13;
} // namespace

CUART::CUART(AdapterDriver &driver, const ProfileServices &services)
    : driver_(driver)
    , services_(services)
{
}

bool CUART::check(long status, const char *function) const
{
    if (status == FtStatus::ok)
        return true;
    // The status is printed as an int; for example, status 4 from a write logs "<CUART> receives
    // status from FT_Write: 4".
    services_.writeLine(formatString("<CUART> receives status from %s: %d", function, static_cast<int>(status)));
    return false;
}

bool CUART::open(int index, long *status)
{
    *status = FtStatus::ok;
    std::unique_ptr<AdapterDevice> device;
    // The device reaches handle_ only after a successful open, so a failed open leaves any earlier
    // handle as it was.
    const long openStatus = driver_.open(index, device);
    services_.writeLine(formatString("UART: Open UART communication channel on location id %d", index));
    *status = openStatus;
    if (openStatus != FtStatus::ok) {
        services_.writeLine(formatString("CUART::open receives status from FT_Open: %d", static_cast<int>(openStatus)));
        services_.writeLine(formatString("CUART::open Due to critical issues, loc will be reported: %d", index));
        return false;
    }
    handle_ = std::move(device);
    // Only the baud-rate status reaches *status and decides the result; the statuses of these
    // three settings are not used.
    handle_->setUSBParameters(usbTransferSize, usbTransferSize);
    handle_->setLatencyTimer(latencyTimer);
    handle_->setChars(linSynchByte, true, 0, false);
    *status = handle_->setBaudRate(openBaudRate);
    if (*status == FtStatus::ok)
        return true;
    // The handle stays held here, so a caller that wants the adapter released must call
    // closeHandle(), as connect() does.
    services_.writeLine(formatString("CUART::open receives status from FT_SetBaudRate: %d", static_cast<int>(*status)));
    return false;
}

bool CUART::close(long *status)
{
    services_.writeLine("<UART> Closed UART communication channel");
    // closeHandle() resets the handle even when the close call fails, so isOpen() is false
    // afterwards whatever the result.
    if (!check(closeHandle(), "FT_Close"))
        return false;
    *status = FtStatus::ok;
    return true;
}

long CUART::closeHandle()
{
    // With no handle this yields the invalid-handle status, so a second close reports failure.
    const long status = onHandle([](AdapterDevice &device) { return device.close(); });
    handle_.reset();
    return status;
}

bool CUART::isOpen() const
{
    return handle_ != nullptr;
}

bool CUART::setBaudRate(unsigned baud, long *status)
{
    *status = onHandle([baud](AdapterDevice &device) { return device.setBaudRate(baud); });
    // The line is written before check(), so it appears even when the call failed.
    services_.writeLine(formatString("<UART> Set baudrate to %d bits/s", static_cast<int>(baud)));
    return check(*status, "FT_SetBaudRate");
}

long CUART::setBreakOn()
{
    return checkedOnHandle([](AdapterDevice &device) { return device.setBreakOn(); }, "FT_SetBreakOn");
}

long CUART::setBreakOff()
{
    return checkedOnHandle([](AdapterDevice &device) { return device.setBreakOff(); }, "FT_SetBreakOff");
}

long CUART::purge(unsigned mask)
{
    return checkedOnHandle([mask](AdapterDevice &device) { return device.purge(mask); }, "FT_Purge");
}

bool CUART::getQueueStatus(unsigned long *count, long *status)
{
    *status = onHandle([count](AdapterDevice &device) { return device.getQueueStatus(*count); });
    return check(*status, "FT_GetQueueStatus");
}

bool CUART::write(const unsigned char *bytes, unsigned short length, long *status)
{
    unsigned long written = 0;
    *status = onHandle([&](AdapterDevice &device) { return device.write(bytes, length, written); });
    return check(*status, "FT_Write");
}

bool CUART::read(unsigned char *bytes, unsigned long wanted, unsigned long *got, long *status)
{
    *status = onHandle([&](AdapterDevice &device) { return device.read(bytes, wanted, *got); });
    return check(*status, "FT_Read");
}

bool CUART::getChipDetails(int *chipType, int *vendorId, int *productId)
{
    AdapterNode info;
    // Both queries must succeed before any output is written, so the caller sees either all three
    // values or its own initial ones.
    if (!check(onHandle([&](AdapterDevice &device) { return device.getDeviceInfo(info); }), "FT_GetDeviceInfo"))
        return false;
    int vendor = 0;
    int product = 0;
    if (!check(onHandle([&](AdapterDevice &device) { return device.readEepromIds(vendor, product); }), "FT_EE_Read"))
        return false;
    *chipType = static_cast<int>(info.type);
    *vendorId = vendor;
    *productId = product;
    return true;
}

bool CUART::setDataCharacteristics()
{
    constexpr unsigned char eightBits = 8, oneStopBit = 0, evenParity = 2;
    return check(onHandle([](AdapterDevice &device) {
                     return device.setDataCharacteristics(eightBits, oneStopBit, evenParity);
                 }),
                 "FT_SetDataCharacteristics");
}

bool CUART::setFlowControl()
{
    const long status = onHandle([](AdapterDevice &device) { return device.setFlowControl(xonXoffFlowControl, xon, xoff); });
    services_.writeLine(formatString("<UART> Set UART flow control to %d, XON: 0x%02X, XOFF: 0x%02X",
                                     xonXoffFlowControl, xon, xoff));
    return check(status, "FT_SetFlowControl");
}

bool CUART::setEventChar()
{
    // Replaces the synch byte that open() set as event character.
    const long status = onHandle([](AdapterDevice &device) { return device.setChars(lineFeed, true, 0, false); });
    services_.writeLine(formatString("<UART> Set UART event char to %d", lineFeed));
    return check(status, "FT_SetChars");
}

bool CUART::setTimeouts(unsigned long readTimeout, unsigned long writeTimeout)
{
    const long status = onHandle([=](AdapterDevice &device) { return device.setTimeouts(readTimeout, writeTimeout); });
    services_.writeLine(formatString("<UART> Set timeouts for RX to %d and for TX to %d",
                                     static_cast<int>(readTimeout), static_cast<int>(writeTimeout)));
    return check(status, "FT_SetTimeouts");
}

unsigned long CUART::countDevices()
{
    unsigned long count = 0;
    const long status = driver_.createDeviceInfoList(count);
    services_.writeLine(formatString("<UART> Detected %d device(s) using FTDI chips", static_cast<int>(count)));
    // On a failed build the driver reports an empty list, so the line says 0 devices and 0 is
    // returned.
    return check(status, "FT_CreateDeviceInfoList") ? count : 0;
}

bool CUART::listDevices(unsigned long count)
{
    if (count == 0) {
        services_.writeLine("<CUART> throws warning: Number of devices are below 1.");
        return false;
    }
    std::vector<AdapterNode> nodes;
    // The list is fetched only for its status and then dropped; count serves only as the guard
    // against 0.
    return check(driver_.getDeviceInfoList(nodes), "FT_GetDeviceInfoList");
}
