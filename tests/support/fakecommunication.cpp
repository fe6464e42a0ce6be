/*
 * Test double whose answers come from public script fields and whose calls are logged in calls.
 * send and receive log and record the frame, then defer to FrameProfileDouble's rules, which call
 * back publish and fetch for the adapter's part. The byte-vector sendreceive bypasses those rules.
 * connect sets loaded from connectError, and disconnect clears it.
 */
#include "fakecommunication.h"

FakeCommunication::FakeCommunication(const std::string &longname, const std::string &name,
                                     const std::string &version)
{
    this->longname = longname;
    this->name = name;
    this->version = version;
}

void FakeCommunication::addChannel(int index, const std::string &description,
                                   const std::string &serial)
{
    channels[index] = description;
    // Keys 0 to 6 hold the index, fixed values, the serial and the description; only the index,
    // serial and description vary per channel.
    details[index] = {{0, std::to_string(index)}, {1, "0"}, {2, "5"}, {3, "67330049"},
                      {4, "0"}, {5, serial}, {6, description}};
}

std::map<int, std::string> FakeCommunication::getChannelList(long &err)
{
    calls << "getChannelList";
    err = 0;
    return channels;
}

std::map<int, std::string> FakeCommunication::getChannelDetails(int channel, long &err)
{
    calls << QStringLiteral("getChannelDetails %1").arg(channel);
    err = 0;
    const auto found = details.find(channel);
    // An unknown channel gives an empty map while err still reports 0.
    return found == details.end() ? std::map<int, std::string>() : found->second;
}

bool FakeCommunication::connect(int channel, long &err)
{
    calls << QStringLiteral("connect %1").arg(channel);
    err = connectError;
    // loaded is true only when the scripted connectError is 0.
    loaded = connectError == 0;
    return loaded;
}

bool FakeCommunication::load()
{
    calls << "load";
    return true;
}

bool FakeCommunication::send(LIN_FRAME_t &frame, long &err, int mode)
{
    calls << QStringLiteral("send %1").arg(mode);
    sentFrames << frame;
    return FrameProfileDouble::send(frame, err, mode);
}

bool FakeCommunication::receive(LIN_FRAME_t &frame, long &err, int mode)
{
    calls << QStringLiteral("receive %1").arg(mode);
    // Headers handed to receive land in sentFrames too, in call order with the sent frames.
    sentFrames << frame;
    return FrameProfileDouble::receive(frame, err, mode);
}

long FakeCommunication::publish(const LIN_FRAME_t &, int)
{
    // sendError is the status of every frame, the go-to-sleep frame included.
    return sendError;
}

FrameProfileDouble::Arrival FakeCommunication::fetch(const LIN_FRAME_t &)
{
    // Inverted: a scripted foreign echo means the header's own echo did not come back.
    return {receiveError, !foreignEcho, answerBytes};
}

bool FakeCommunication::sendreceive(std::vector<unsigned char> *tx, unsigned short txLength,
                                    std::vector<unsigned char> *rx, unsigned short rxLength,
                                    unsigned int timeout)
{
    calls << QStringLiteral("sendreceive image %1 %2 %3 %4 %5")
                 .arg(tx ? "tx" : "-").arg(txLength).arg(rx ? "rx" : "-").arg(rxLength).arg(timeout);
    if (tx)
        imageSent = *tx;
    // rx is only overwritten when the exchange is scripted to succeed.
    if (rx && imageResult)
        *rx = imageToReceive;
    return imageResult;
}

bool FakeCommunication::unload(long &err)
{
    calls << "unload";
    err = 0;
    return true;
}

bool FakeCommunication::disconnect(long &err)
{
    calls << "disconnect";
    loaded = false;
    err = 0;
    return true;
}
