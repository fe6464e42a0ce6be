#ifndef FTSTATUS_H
#define FTSTATUS_H

// Status numbers of the adapter layer. They follow the numbering of FTDI's D2XX
// driver, so callers and users read the same codes as with that driver.
namespace FtStatus {
constexpr long ok = 0;
constexpr long invalidHandle = 1;
constexpr long deviceNotFound = 2;
constexpr long deviceNotOpened = 3;
constexpr long ioError = 4;
constexpr long insufficientResources = 5;
constexpr long invalidParameter = 6;
constexpr long invalidBaudRate = 7;
constexpr long eepromReadFailed = 11;
constexpr long eepromNotProgrammed = 15;
// 17 is left out: the profile reports ICommunication::UnsupportedAdapterStatus
// for an adapter it does not accept, and no backend ever returns that number,
// so the two meanings cannot be mixed up.
constexpr long otherError = 18;
} // namespace FtStatus

// Chip type numbers as the D2XX driver reports them.
namespace FtDeviceType {
constexpr unsigned long bm = 0;
constexpr unsigned long am = 1;
constexpr unsigned long unknown = 3;
constexpr unsigned long ft2232c = 4;
constexpr unsigned long ft232r = 5;
constexpr unsigned long ft2232h = 6;
constexpr unsigned long ft4232h = 7;
constexpr unsigned long ft232h = 8;
constexpr unsigned long xSeries = 9;
} // namespace FtDeviceType

// Masks of AdapterDevice::purge.
namespace FtPurge {
constexpr unsigned rx = 1;
constexpr unsigned tx = 2;
} // namespace FtPurge

#endif // FTSTATUS_H
