/*
 * Picks the adapter backend and keeps the device list that the list calls read.
 * createDeviceInfoList() fills it through the backend's enumerate(), and the two getters read only
 * that stored copy, so they see the adapters as of the last build.
 */
#include "adapterdriver.h"

#include "emulatedadapterdriver.h"
#include "ftdiadapterdriver.h"
#include "ftstatus.h"

#include <cstdlib>

std::unique_ptr<AdapterDriver> AdapterDriver::create()
{
    const char *sockets = std::getenv("VOLTARIS_ADAPTER_EMULATOR");
    if (sockets && *sockets)
        return std::make_unique<EmulatedAdapterDriver>(sockets);
    return std::make_unique<FtdiAdapterDriver>();
}

long AdapterDriver::createDeviceInfoList(unsigned long &count)
{
    std::vector<AdapterNode> nodes;
    const long status = enumerate(nodes);
    // A failed enumeration stores an empty list, so count becomes 0 and later lookups find nothing
    // rather than a stale list.
    nodes_ = status == FtStatus::ok ? std::move(nodes) : std::vector<AdapterNode>();
    count = nodes_.size();
    return status;
}

long AdapterDriver::getDeviceInfoList(std::vector<AdapterNode> &nodes) const
{
    nodes = nodes_;
    return FtStatus::ok;
}

long AdapterDriver::getDeviceInfoDetail(int index, AdapterNode &node) const
{
    for (const AdapterNode &candidate : nodes_) {
        if (candidate.index == index) {
            node = candidate;
            return FtStatus::ok;
        }
    }
    return FtStatus::deviceNotFound;
}
