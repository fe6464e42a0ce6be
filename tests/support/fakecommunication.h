#ifndef FAKECOMMUNICATION_H
#define FAKECOMMUNICATION_H

#include "frameprofiledouble.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

// A communication profile for tests: channels and binding, frames and images
// from a script; records every call.
class FakeCommunication : public FrameProfileDouble
{
public:
    FakeCommunication(const std::string &longname, const std::string &name,
                      const std::string &version);

    // An adapter with complete details: index, serial number and description.
    void addChannel(int index, const std::string &description, const std::string &serial);

    std::map<int, std::string> getChannelList(long &err) override;
    std::map<int, std::string> getChannelDetails(int channel, long &err) override;
    bool connect(int channel, long &err) override;
    bool load() override;
    bool send(LIN_FRAME_t &frame, long &err, int mode) override;
    bool receive(LIN_FRAME_t &frame, long &err, int mode) override;
    using FrameProfileDouble::sendreceive;
    bool sendreceive(std::vector<unsigned char> *tx, unsigned short txLength,
                     std::vector<unsigned char> *rx, unsigned short rxLength,
                     unsigned int timeout) override;
    bool unload(long &err) override;
    bool disconnect(long &err) override;

    // Script
    std::map<int, std::string> channels;                // getChannelList
    std::map<int, std::map<int, std::string>> details;  // getChannelDetails per channel
    long connectError = 0;                              // what connect reports
    long sendError = 0;                                 // adapter status of every frame sent
    long receiveError = 0;                              // adapter status of every header and read-back
    QByteArray answerBytes;                             // the slave's data and checksum; empty: silent
    bool foreignEcho = false;                           // something else than the header is read back
    bool imageResult = true;                            // the byte-vector exchange
    std::vector<unsigned char> imageToReceive;

    // Record
    QStringList calls;                   // e.g. "connect 3", "send 0", "sendreceive image 1"
    QList<LIN_FRAME_t> sentFrames;       // as they were handed to send or receive
    std::vector<unsigned char> imageSent;

protected:
    long publish(const LIN_FRAME_t &frame, int mode) override;
    Arrival fetch(const LIN_FRAME_t &header) override;
};

#endif // FAKECOMMUNICATION_H
