/*
 * Implements the communication plug-in on top of the adapter layer. The constructor creates the
 * backend chosen at run time and wires the UART and LIN master to it. connect() opens a channel
 * and keeps it only for the accepted chip type and ids, while the frame calls go on to the master.
 * The channel list and channel details each rebuild the device list first. loaded becomes true
 * through load() after a successful connect() and false in construction and unload().
 */
#include "ferrocommunication.h"

#include "acceptedadapter.h"
#include "adapterdriver.h"
#include "formatstring.h"
#include "ftstatus.h"
#include "lintimingsettings.h"

#include <QJsonObject>
#include <QPluginLoader>

namespace {

// Reported by disconnect() in place of the close call's own status.
constexpr long closeFailed = 2;
// connect() keeps the break waits of this rate stored; every chip frame uses it.
constexpr unsigned deviceBaudRate = 19200;   // bit/s
// Modes of send(): 2 sends the go-to-sleep frame, the others the frame given.
constexpr int sleepMode = 2;

std::string metadataText(const QJsonObject &metadata, const char *key)
{
    return metadata.value(QLatin1String(key)).toString().toStdString();
}

} // namespace

Ferrocommunication::Ferrocommunication()
    : driver_(AdapterDriver::create())
    , uart_(*driver_, services_)
    , master_(uart_, services_)
{
    readOwnMetadata();
    loaded = false;
}

Ferrocommunication::~Ferrocommunication() = default;

// The plug-in finds its own file by name through the library paths the
// programs set up; a renamed file leaves the texts empty.
void Ferrocommunication::readOwnMetadata()
{
    const QPluginLoader loader(QStringLiteral("Ferrocomm"));
    const QJsonObject metadata = loader.metaData().value(QStringLiteral("MetaData")).toObject();
    name = metadataText(metadata, "name");
    longname = metadataText(metadata, "longname");
    version = metadataText(metadata, "version");
    description = metadataText(metadata, "description");
}

std::map<int, std::string> Ferrocommunication::getChannelList(long &err)
{
    std::map<int, std::string> channels;
    unsigned long count = 0;
    err = driver_->createDeviceInfoList(count);
    // With no adapters present the map comes back empty with err 0.
    if (err != FtStatus::ok || count == 0)
        return channels;
    std::vector<AdapterNode> nodes;
    err = driver_->getDeviceInfoList(nodes);
    if (err != FtStatus::ok)
        return channels;
    for (const AdapterNode &node : nodes)
        channels[node.index] = node.description;
    return channels;
}

std::map<int, std::string> Ferrocommunication::getChannelDetails(int channel, long &err)
{
    unsigned long count = 0;
    err = driver_->createDeviceInfoList(count);
    if (err != FtStatus::ok || count == 0)
        return {};
    AdapterNode node;
    // channel is matched against the stored adapter indices, not against a position in the list.
    err = driver_->getDeviceInfoDetail(channel, node);
    if (err != FtStatus::ok)
        return {};
    // Keys 0 to 6 hold channel, flags, type, id, location, serial and description as text. The id
    // is decimal, so vendor 0x1 with product 0x2 gives "65538".
    return {
        { 0, std::to_string(channel) },
        { 1, std::to_string(node.flags) },
        { 2, std::to_string(node.type) },
        { 3, std::to_string(node.id) },
        { 4, std::to_string(node.location) },
        { 5, node.serial },
        { 6, node.description },
    };
}

bool Ferrocommunication::connect(int channel, long &err)
{
    services_.writeLine("Initiating Tamsel Communication");
    LinTimingSettings::storeClampedBreakWaits(deviceBaudRate);
    // A handle still held from an earlier connect() would keep the adapter busy.
    uart_.closeHandle();
    long status = FtStatus::ok;
    const bool opened = uart_.open(channel, &status);
    err = status;
    if (!opened) {
        uart_.closeHandle();   // open() keeps an adapter that refused 19200 bit/s
        return false;
    }
    int type = 0;
    int vendorId = 0;
    int productId = 0;
    if (!uart_.getChipDetails(&type, &vendorId, &productId)) {
        services_.writeLine("<connect> Could not retrieve chip details. Further processes will be canceled.");
        // refuse() replaces err with the unsupported-adapter status and releases the adapter, so a
        // channel that fails here is never left open.
        return refuse(err);
    }
    services_.writeLine(formatString("<connect> Communication channel details - ChipType: %d | Vendor ID: 0x%X | Product ID: 0x%X",
                                     type, vendorId, productId));
    // The vendor and product ids checked here come from the EEPROM, not the USB descriptor, and
    // all three values must match.
    if (!AcceptedAdapter::accepts(type, vendorId, productId)) {
        services_.writeLine("<connect> Applied communication channel does not fulfill requirements.");
        return refuse(err);
    }
    load();
    return true;
}

bool Ferrocommunication::refuse(long &err)
{
    err = UnsupportedAdapterStatus;
    uart_.closeHandle();
    return false;
}

bool Ferrocommunication::load()
{
    loaded = true;
    return true;
}

bool Ferrocommunication::send(LIN_FRAME_t &frame, long &err, int mode)
{
    switch (mode) {
    case 0:
    case 1:
    case 3:
    case 4:
        return sendLIN(frame, err);
    // Mode 2 ignores frame and err. Modes outside 0 to 4 return false and leave err unchanged.
    case sleepMode:
        return sendSleep();
    default:
        return false;
    }
}

bool Ferrocommunication::receive(LIN_FRAME_t &frame, long &err, int mode)
{
    // Only modes 0 and 1 read a frame; any other mode returns false with err unchanged.
    if (mode != 0 && mode != 1)
        return false;
    return receiveLIN(frame, err);
}

bool Ferrocommunication::sendreceive(LIN_FRAME_t &tx, LIN_FRAME_t &rx, long &err, int)
{
    // The trailing mode is ignored and both steps run in mode 0. A failed send skips the receive,
    // leaving err as the send set it.
    if (!send(tx, err, 0))
        return false;
    return receive(rx, err, 0);
}

bool Ferrocommunication::sendreceive(std::vector<unsigned char> *, unsigned short,
                                     std::vector<unsigned char> *, unsigned short, unsigned int)
{
    // Always returns false without touching the buffers.
    return false;
}

bool Ferrocommunication::unload(long &err)
{
    err = FtStatus::ok;
    loaded = false;
    return true;
}

bool Ferrocommunication::disconnect(long &err)
{
    long status = FtStatus::ok;
    if (uart_.close(&status)) {
        err = FtStatus::ok;
        return true;
    }
    // The close call's own status is not passed on; any failure, including no open adapter, reads
    // as closeFailed.
    err = closeFailed;
    return false;
}

bool Ferrocommunication::synch(unsigned short baud)
{
    // Only status 0 from the master counts as synchronised.
    return master_.synch(baud) == FtStatus::ok;
}

bool Ferrocommunication::sendLIN(LIN_FRAME_t &frame, long &err)
{
    return master_.sendLIN(frame, err);
}

bool Ferrocommunication::receiveLIN(LIN_FRAME_t &frame, long &err)
{
    return master_.receiveLIN(frame, err);
}

bool Ferrocommunication::sendSleep()
{
    return master_.sendSleep();
}

ProfileServices &Ferrocommunication::services()
{
    return services_;
}
