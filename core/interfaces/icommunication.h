#ifndef ICOMMUNICATION_H
#define ICOMMUNICATION_H

#include "interfaces/lin_frame.h"

#include <QtPlugin>

#include <map>
#include <string>
#include <vector>

// A communication profile: how the device plug-ins reach a LIN bus.
//
// Every operation returns true on success and reports the last adapter driver
// status through `err` (0 = no error; UnsupportedAdapterStatus = the opened
// adapter is not supported or its details cannot be read; 2 = the adapter
// cannot be closed). Nothing throws.
// The data members are read directly across plug-in boundaries: keep their order.
class ICommunication
{
public:
    // What connect reports for an adapter it opened but does not accept; the
    // device plug-ins tell the user the chip is not supported.
    static constexpr long UnsupportedAdapterStatus = 17;

    virtual ~ICommunication() = default;

    // Adapter index -> description of every adapter the driver lists.
    virtual std::map<int, std::string> getChannelList(long &err) = 0;
    // Keys 0 to 6: index, flags, type, id, location, serial number, description.
    virtual std::map<int, std::string> getChannelDetails(int channel, long &err) = 0;
    // Opens the adapter, accepts only supported ones, then calls load().
    virtual bool connect(int channel, long &err) = 0;
    virtual bool load() = 0;
    // mode 0, 1, 3, 4: send the given frame; mode 2: the LIN go-to-sleep frame.
    // True only when every adapter call that makes the frame succeeded.
    virtual bool send(LIN_FRAME_t &frame, long &err, int mode) = 0;
    // mode 0 or 1: send the header and read the slave's answer into the frame.
    // True only when the header went out and the answer came back whole
    // behind the header's own echo; its checksum is stored as received, for
    // the caller to check. Otherwise the frame keeps its data, its status
    // says it was not received, and err is the failing adapter call's status
    // (0 when the bus merely brought too little or something else).
    virtual bool receive(LIN_FRAME_t &frame, long &err, int mode) = 0;
    virtual bool sendreceive(LIN_FRAME_t &tx, LIN_FRAME_t &rx, long &err, int mode) = 0;
    // Whole-image exchange, offered only by profiles whose longname is "Tamsel".
    virtual bool sendreceive(std::vector<unsigned char> *tx, unsigned short txLength,
                             std::vector<unsigned char> *rx, unsigned short rxLength,
                             unsigned int timeout) = 0;
    virtual bool unload(long &err) = 0;
    virtual bool disconnect(long &err) = 0;

    std::string longname;
    std::string name;
    std::string version;
    std::string description;
    bool loaded = false;          // a channel was opened and accepted
};

#define ICommunication_iid "org.orv.plugins.communications.1"
Q_DECLARE_INTERFACE(ICommunication, ICommunication_iid)

#endif // ICOMMUNICATION_H
