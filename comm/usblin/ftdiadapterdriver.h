#ifndef FTDIADAPTERDRIVER_H
#define FTDIADAPTERDRIVER_H

#include "adapterdriver.h"

// Real adapters through libftdi: every FTDI USB-serial chip on the USB buses,
// in the order libusb lists them.
class FtdiAdapterDriver : public AdapterDriver
{
public:
    long open(int index, std::unique_ptr<AdapterDevice> &device) override;

protected:
    long enumerate(std::vector<AdapterNode> &nodes) override;
};

#endif // FTDIADAPTERDRIVER_H
