/*
 * Gives tests made-up chip constants with two identifier pairs and two configurations, passed
 * unchanged to the shared device base class.
 */
#include "testdevice.h"

ChipConstants TestDevice::constants()
{
    return {"voltaris-test-device-without-file", "T01", {{0xE9, 0x55}, {0x6A, 0xD6}},
            {"A", "B"}, LinConfigKind::Lettered, ChecksumModel::Classic, 2,
            EepromAccess::TestRegisters};
}

TestDevice::TestDevice(const ChipConstants &constants)
    : CDevicePlugin(constants)
{
}
