#ifndef CUART_H
#define CUART_H

#include "adapterdevice.h"
#include "ftstatus.h"

#include <memory>

class AdapterDriver;
class ProfileServices;

// The profile's handle on one USB-LIN adapter. Each operation calls the adapter
// layer once or a few times, passes its status on and writes a diagnostic line
// for notable events and for every failure. Calls while no adapter is open
// return FtStatus::invalidHandle (1) without reaching the adapter layer.
class CUART
{
public:
    CUART(AdapterDriver &driver, const ProfileServices &services);

    // Opens adapter `index` with 64-byte USB transfers, a 1 ms latency timer,
    // the LIN synch byte as event character and 19200 bit/s.
    bool open(int index, long *status);
    // Always releases the handle; `status` is set to 0 only on success.
    bool close(long *status);
    // Releases the handle without a diagnostic line.
    long closeHandle();
    bool isOpen() const;

    // Each of the calls that make up a LIN frame hands the driver status on;
    // every failure also writes its status line.
    bool setBaudRate(unsigned baud, long *status);
    long setBreakOn();
    long setBreakOff();
    long purge(unsigned mask);
    bool getQueueStatus(unsigned long *count, long *status);
    bool write(const unsigned char *bytes, unsigned short length, long *status);
    bool read(unsigned char *bytes, unsigned long wanted, unsigned long *got, long *status);
    // The chip type and the vendor and product id from the adapter's EEPROM.
    // The outputs are written only when both queries succeed.
    bool getChipDetails(int *chipType, int *vendorId, int *productId);

    // Further settings of the line, not needed for LIN: 8 data bits, one stop
    // bit, even parity; XON/XOFF flow control; line feed as event character.
    bool setDataCharacteristics();
    bool setFlowControl();
    bool setEventChar();
    bool setTimeouts(unsigned long readTimeout, unsigned long writeTimeout);
    // Builds the adapter list; its size, or 0 when that fails.
    unsigned long countDevices();
    bool listDevices(unsigned long count);

private:
    template <typename Call>
    long onHandle(Call call)
    {
        return handle_ ? call(*handle_) : FtStatus::invalidHandle;
    }
    // The call's status; a failure also writes the status line of `function`.
    template <typename Call>
    long checkedOnHandle(Call call, const char *function)
    {
        const long status = onHandle(call);
        check(status, function);
        return status;
    }
    // True for status 0; otherwise writes the status line of `function`.
    bool check(long status, const char *function) const;

    AdapterDriver &driver_;
    const ProfileServices &services_;
    std::unique_ptr<AdapterDevice> handle_;
};

#endif // CUART_H
