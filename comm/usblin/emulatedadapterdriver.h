#ifndef EMULATEDADAPTERDRIVER_H
#define EMULATEDADAPTERDRIVER_H

#include "adapterdriver.h"

#include <string>
#include <vector>

// Adapters played by emulator processes over Unix sockets. Adapter index i is the
// i-th socket path; a socket that nobody serves is left out of the device list.
class EmulatedAdapterDriver : public AdapterDriver
{
public:
    // Socket paths separated by ':'.
    explicit EmulatedAdapterDriver(const std::string &socketPaths);

    long open(int index, std::unique_ptr<AdapterDevice> &device) override;

protected:
    long enumerate(std::vector<AdapterNode> &nodes) override;

private:
    std::vector<std::string> paths_;
};

#endif // EMULATEDADAPTERDRIVER_H
