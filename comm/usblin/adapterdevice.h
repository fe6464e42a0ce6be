#ifndef ADAPTERDEVICE_H
#define ADAPTERDEVICE_H

#include "adapternode.h"

// One opened USB-serial adapter. Every call returns an FtStatus number (0 = ok).
// Destroying the object releases the adapter if close() was not called.
class AdapterDevice
{
public:
    virtual ~AdapterDevice() = default;

    virtual long close() = 0;
    virtual long setBaudRate(unsigned long baud) = 0;
    // Word length 7 or 8; stop bits 0 = one, 2 = two; parity 0 none, 1 odd, 2 even, 3 mark, 4 space.
    virtual long setDataCharacteristics(unsigned char wordLength, unsigned char stopBits,
                                        unsigned char parity) = 0;
    // Mode 0 none, 0x400 XON/XOFF with the two characters.
    virtual long setFlowControl(unsigned short mode, unsigned char xon, unsigned char xoff) = 0;
    virtual long setChars(unsigned char eventChar, bool eventEnabled,
                          unsigned char errorChar, bool errorEnabled) = 0;
    virtual long setTimeouts(unsigned long readMs, unsigned long writeMs) = 0;
    // USB transfer sizes in bytes.
    virtual long setUSBParameters(unsigned long inSize, unsigned long outSize) = 0;
    virtual long setLatencyTimer(unsigned char milliseconds) = 0;
    virtual long setBreakOn() = 0;
    virtual long setBreakOff() = 0;
    // FtPurge::rx and/or FtPurge::tx.
    virtual long purge(unsigned mask) = 0;
    // Bytes received and not yet read.
    virtual long getQueueStatus(unsigned long &count) = 0;
    // Takes up to `wanted` received bytes; never waits for more than have arrived.
    virtual long read(unsigned char *bytes, unsigned long wanted, unsigned long &got) = 0;
    virtual long write(const unsigned char *bytes, unsigned long length, unsigned long &written) = 0;
    // Type, USB id, serial number and description of this adapter.
    virtual long getDeviceInfo(AdapterNode &info) = 0;
    // Vendor and product id stored in the adapter's own EEPROM.
    virtual long readEepromIds(int &vendorId, int &productId) = 0;
};

#endif // ADAPTERDEVICE_H
