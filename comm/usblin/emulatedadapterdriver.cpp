/*
 * Turns a colon-separated list of socket paths into adapters. enumerate() probes each path on a
 * fresh connection and lists only those that answer. open() connects anew and sends OPEN. An
 * adapter index is always the path's position.
 */
#include "emulatedadapterdriver.h"

#include "emulatedadapterdevice.h"
#include "emulatorconnection.h"
#include "ftstatus.h"

#include <sstream>

EmulatedAdapterDriver::EmulatedAdapterDriver(const std::string &socketPaths)
{
    std::istringstream stream(socketPaths);
    std::string path;
    while (std::getline(stream, path, ':')) {
        // Empty pieces are skipped, so "a::b" gives a index 0 and b index 1.
        if (!path.empty())
            paths_.push_back(path);
    }
}

long EmulatedAdapterDriver::enumerate(std::vector<AdapterNode> &nodes)
{
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        const std::unique_ptr<EmulatorConnection> connection = EmulatorConnection::connectTo(paths_[i]);
        if (!connection)
            continue;
        AdapterNode node;
        const long status = EmulatedAdapterDevice::queryInfo(*connection, node);
        // A socket with no listener is only skipped, but an emulator that answers INFO badly fails
        // the whole enumeration.
        if (status != FtStatus::ok)
            return status;
        node.index = static_cast<int>(i);
        nodes.push_back(node);
    }
    return FtStatus::ok;
}

long EmulatedAdapterDriver::open(int index, std::unique_ptr<AdapterDevice> &device)
{
    if (index < 0 || static_cast<std::size_t>(index) >= paths_.size())
        return FtStatus::deviceNotFound;
    std::unique_ptr<EmulatorConnection> connection = EmulatorConnection::connectTo(paths_[index]);
    if (!connection)
        return FtStatus::deviceNotFound;
    std::string reply;
    const long status = connection->query("OPEN", "OK", reply);
    if (status != FtStatus::ok)
        return status;
    device = std::make_unique<EmulatedAdapterDevice>(std::move(connection), index);
    return FtStatus::ok;
}
