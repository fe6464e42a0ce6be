#ifndef EMULATEDADAPTERDEVICE_H
#define EMULATEDADAPTERDEVICE_H

#include "adapterdevice.h"

#include <memory>
#include <string>

class EmulatorConnection;

// An adapter opened on an emulator. Every call is one request on the connection
// that opened it; settings without effect on an emulated line (transfer sizes,
// latency, special characters, data characteristics, flow control, timeouts)
// are accepted without a request.
class EmulatedAdapterDevice : public AdapterDevice
{
public:
    EmulatedAdapterDevice(std::unique_ptr<EmulatorConnection> connection, int index);
    ~EmulatedAdapterDevice() override;

    // Asks an emulator for its device information ("INFO").
    static long queryInfo(EmulatorConnection &connection, AdapterNode &node);

    long close() override;
    long setBaudRate(unsigned long baud) override;
    long setDataCharacteristics(unsigned char wordLength, unsigned char stopBits,
                                unsigned char parity) override;
    long setFlowControl(unsigned short mode, unsigned char xon, unsigned char xoff) override;
    long setChars(unsigned char eventChar, bool eventEnabled,
                  unsigned char errorChar, bool errorEnabled) override;
    long setTimeouts(unsigned long readMs, unsigned long writeMs) override;
    long setUSBParameters(unsigned long inSize, unsigned long outSize) override;
    long setLatencyTimer(unsigned char milliseconds) override;
    long setBreakOn() override;
    long setBreakOff() override;
    long purge(unsigned mask) override;
    long getQueueStatus(unsigned long &count) override;
    long read(unsigned char *bytes, unsigned long wanted, unsigned long &got) override;
    long write(const unsigned char *bytes, unsigned long length, unsigned long &written) override;
    long getDeviceInfo(AdapterNode &info) override;
    long readEepromIds(int &vendorId, int &productId) override;

private:
    // A setting without effect on the emulated line.
    long acceptedLocally() const;
    // A request whose reply is "OK".
    long command(const std::string &request);
    long query(const std::string &request, const std::string &keyword, std::string &rest);

    std::unique_ptr<EmulatorConnection> connection_;   // null once closed
    int index_;
};

#endif // EMULATEDADAPTERDEVICE_H
