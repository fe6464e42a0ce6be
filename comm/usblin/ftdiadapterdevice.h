#ifndef FTDIADAPTERDEVICE_H
#define FTDIADAPTERDEVICE_H

#include "adapterdevice.h"

#include <deque>
#include <memory>

struct ftdi_context;

struct FtdiContextDeleter {
    void operator()(ftdi_context *ftdi) const;   // closes the device if it is open
};
using FtdiContextPtr = std::unique_ptr<ftdi_context, FtdiContextDeleter>;

// An adapter opened through libftdi. libftdi has no receive queue count, so the
// device keeps a receive buffer of its own: the queue status is whatever
// arrived by the time it is asked, and read() takes from that buffer.
class FtdiAdapterDevice : public AdapterDevice
{
public:
    FtdiAdapterDevice(FtdiContextPtr ftdi, const AdapterNode &node);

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
    long applyLineProperties(bool breakOn);
    long pull();   // moves what the adapter has received into received_

    FtdiContextPtr ftdi_;   // null once closed
    AdapterNode node_;
    std::deque<unsigned char> received_;
    // libftdi sets word length, stop bits, parity and break in one request.
    unsigned char wordLength_ = 8;
    unsigned char stopBits_ = 0;
    unsigned char parity_ = 0;
    bool breakOn_ = false;
};

#endif // FTDIADAPTERDEVICE_H
