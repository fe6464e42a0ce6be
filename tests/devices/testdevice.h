#ifndef TESTDEVICE_H
#define TESTDEVICE_H

#include <plugin/cdeviceplugin.h>

// The shared device code with made-up chip constants and no plug-in file of
// its own, so its metadata stays empty.
class TestDevice : public CDevicePlugin
{
    Q_OBJECT

public:
    // Two alternators, configurations "A" and "B", classic checksum.
    static ChipConstants constants();

    explicit TestDevice(const ChipConstants &constants = TestDevice::constants());
};

#endif // TESTDEVICE_H
