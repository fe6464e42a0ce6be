#ifndef ADAPTERNODE_H
#define ADAPTERNODE_H

#include <string>

// What the adapter layer knows about one adapter before and after opening it.
struct AdapterNode {
    int index = 0;               // adapter index: the number that open() takes
    unsigned long flags = 0;     // bit 1: high-speed device
    unsigned long type = 0;      // FtDeviceType number
    unsigned long id = 0;        // USB descriptor: vendor id << 16 | product id
    unsigned long location = 0;
    std::string serial;          // serial number, at most 15 characters
    std::string description;     // product description, at most 63 characters
};

#endif // ADAPTERNODE_H
