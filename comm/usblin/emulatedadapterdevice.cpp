/*
 * Maps each adapter call onto the line protocol of an emulator connection. command() sends a
 * request whose reply must be a bare "OK". query() expects a reply that starts with a keyword and
 * hands back the rest. Settings that do not change an emulated line return ok without any traffic.
 * Once close() has dropped the connection, every call returns the invalid-handle status.
 */
#include "emulatedadapterdevice.h"

#include "emulatorconnection.h"
#include "ftstatus.h"
#include "hexbytes.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

EmulatedAdapterDevice::EmulatedAdapterDevice(std::unique_ptr<EmulatorConnection> connection, int index)
    : connection_(std::move(connection))
    , index_(index)
{
}

EmulatedAdapterDevice::~EmulatedAdapterDevice()
{
    // Sends CLOSE for an owner that never called close(), so the emulator sees the adapter
    // released.
    if (connection_)
        close();
}

long EmulatedAdapterDevice::queryInfo(EmulatorConnection &connection, AdapterNode &node)
{
    std::string rest;
    const long status = connection.query("INFO", "INFO", rest);
    if (status != FtStatus::ok)
        return status;
    std::istringstream fields(rest);
    // The fields are type, hexadecimal id, decimal location and serial. For example, "5 10 2 S1
    // Emu adapter" gives type 5, id 0x10, location 2 and serial "S1".
    fields >> node.type >> std::hex >> node.id >> std::dec >> node.location >> node.serial;
    if (!fields)
        return FtStatus::ioError;
    // The description is the rest of the line after the blanks, so it may contain spaces; a
    // missing description does not fail the query.
    std::getline(fields >> std::ws, node.description);
    // Flags are always 0, so an emulated adapter never reports the high-speed bit.
    node.flags = 0;
    return FtStatus::ok;
}

long EmulatedAdapterDevice::acceptedLocally() const
{
    return connection_ ? FtStatus::ok : FtStatus::invalidHandle;
}

long EmulatedAdapterDevice::command(const std::string &request)
{
    std::string rest;
    return query(request, "OK", rest);
}

long EmulatedAdapterDevice::query(const std::string &request, const std::string &keyword, std::string &rest)
{
    if (!connection_)
        return FtStatus::invalidHandle;
    return connection_->query(request, keyword, rest);
}

long EmulatedAdapterDevice::close()
{
    // The connection is dropped even when CLOSE fails, and that failure status is still returned.
    const long status = command("CLOSE");
    connection_.reset();
    return status;
}

long EmulatedAdapterDevice::setBaudRate(unsigned long baud)
{
    return command("BAUD " + std::to_string(baud));
}

long EmulatedAdapterDevice::setDataCharacteristics(unsigned char, unsigned char, unsigned char)
{
    return acceptedLocally();
}

long EmulatedAdapterDevice::setFlowControl(unsigned short, unsigned char, unsigned char)
{
    return acceptedLocally();
}

long EmulatedAdapterDevice::setChars(unsigned char, bool, unsigned char, bool)
{
    return acceptedLocally();
}

long EmulatedAdapterDevice::setTimeouts(unsigned long, unsigned long)
{
    return acceptedLocally();
}

long EmulatedAdapterDevice::setUSBParameters(unsigned long, unsigned long)
{
    return acceptedLocally();
}

long EmulatedAdapterDevice::setLatencyTimer(unsigned char)
{
    return acceptedLocally();
}

long EmulatedAdapterDevice::setBreakOn()
{
    return command("BREAK ON");
}

long EmulatedAdapterDevice::setBreakOff()
{
    return command("BREAK OFF");
}

long EmulatedAdapterDevice::purge(unsigned mask)
{
    long status = FtStatus::ok;
    // RX is purged first, and a failure there skips TX and is returned. With mask rx|tx and RX
    // failing, only one request is sent.
    if (mask & FtPurge::rx)
        status = command("PURGE RX");
    if (status == FtStatus::ok && (mask & FtPurge::tx))
        status = command("PURGE TX");
    return status;
}

long EmulatedAdapterDevice::getQueueStatus(unsigned long &count)
{
    std::string rest;
    const long status = query("QUEUE", "QUEUE", rest);
    if (status != FtStatus::ok)
        return status;
    char *end = nullptr;
    count = std::strtoul(rest.c_str(), &end, 10);
    // Rejects an empty count and any trailing characters: "12" gives 12, while "12x" or "" give
    // the I/O error.
    return end != rest.c_str() && *end == '\0' ? FtStatus::ok : FtStatus::ioError;
}

long EmulatedAdapterDevice::read(unsigned char *bytes, unsigned long wanted, unsigned long &got)
{
    // got is zeroed first, so a failed read never reports bytes it did not deliver.
    got = 0;
    std::string rest;
    const long status = query("READ " + std::to_string(wanted), "DATA", rest);
    if (status != FtStatus::ok)
        return status;
    std::vector<unsigned char> data;
    // A reply with more bytes than wanted would not fit in `bytes`, so it counts as an I/O error
    // before anything is copied.
    if (!HexBytes::decode(rest, data) || data.size() > wanted)
        return FtStatus::ioError;
    std::copy(data.begin(), data.end(), bytes);
    got = data.size();
    return FtStatus::ok;
}

long EmulatedAdapterDevice::write(const unsigned char *bytes, unsigned long length, unsigned long &written)
{
    written = 0;
    const long status = command("WRITE " + HexBytes::encode(bytes, length));
    // All or nothing: a successful WRITE reports the whole length as written, and a failed one
    // reports 0.
    if (status == FtStatus::ok)
        written = length;
    return status;
}

long EmulatedAdapterDevice::getDeviceInfo(AdapterNode &info)
{
    if (!connection_)
        return FtStatus::invalidHandle;
    const long status = queryInfo(*connection_, info);
    // The index comes from this object, not the emulator, so it is set even when the query fails.
    info.index = index_;
    return status;
}

long EmulatedAdapterDevice::readEepromIds(int &vendorId, int &productId)
{
    std::string rest;
    const long status = query("EEPROM", "EEPROM", rest);
    if (status != FtStatus::ok)
        return status;
    std::istringstream fields(rest);
    int vendor = 0;
    int product = 0;
    // Both ids are hexadecimal, so "1a 2b" gives 0x1a and 0x2b; the outputs change only when both
    // parse.
    fields >> std::hex >> vendor >> product;
    if (!fields)
        return FtStatus::ioError;
    vendorId = vendor;
    productId = product;
    return FtStatus::ok;
}
