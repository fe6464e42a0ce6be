#ifndef ADAPTERDRIVER_H
#define ADAPTERDRIVER_H

#include "adapterdevice.h"
#include "adapternode.h"

#include <memory>
#include <vector>

// The adapter layer: lists the USB-LIN adapters and opens them. It has the shape
// of FTDI's D2XX driver (a device list built on request, then read by index) and
// returns its status numbers (FtStatus). Two backends: libftdi for real adapters
// and Unix-socket emulators; create() picks one.
class AdapterDriver
{
public:
    virtual ~AdapterDriver() = default;

    // The emulated backend when VOLTARIS_ADAPTER_EMULATOR names emulator sockets,
    // libftdi otherwise.
    static std::unique_ptr<AdapterDriver> create();

    // Builds the device list anew and reports how many adapters it holds.
    long createDeviceInfoList(unsigned long &count);
    // The list built by the last createDeviceInfoList().
    long getDeviceInfoList(std::vector<AdapterNode> &nodes) const;
    // The entry of the last list whose index is `index`.
    long getDeviceInfoDetail(int index, AdapterNode &node) const;

    // Opens adapter `index`; on success `device` holds it.
    virtual long open(int index, std::unique_ptr<AdapterDevice> &device) = 0;

protected:
    virtual long enumerate(std::vector<AdapterNode> &nodes) = 0;

private:
    std::vector<AdapterNode> nodes_;
};

#endif // ADAPTERDRIVER_H
