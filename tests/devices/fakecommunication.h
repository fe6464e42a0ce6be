#ifndef FAKECOMMUNICATION_H
#define FAKECOMMUNICATION_H

#include <interfaces/icommunication.h>

#include <QList>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

// A communication profile for tests: answers from a script, records every call.
class FakeCommunication : public ICommunication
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
    bool sendreceive(LIN_FRAME_t &tx, LIN_FRAME_t &rx, long &err, int mode) override;
    bool sendreceive(std::vector<unsigned char> *tx, unsigned short txLength,
                     std::vector<unsigned char> *rx, unsigned short rxLength,
                     unsigned int timeout) override;
    bool unload(long &err) override;
    bool disconnect(long &err) override;

    // Script
    std::map<int, std::string> channels;                // getChannelList
    std::map<int, std::map<int, std::string>> details;  // getChannelDetails per channel
    long connectError = 0;                              // what connect reports
    bool frameResult = true;                            // send and receive
    std::vector<unsigned char> answerData;              // receive fills these data bytes
    uint8_t answerChecksum = 0;
    bool imageResult = true;                            // the byte-vector exchange
    std::vector<unsigned char> imageToReceive;

    // Record
    QStringList calls;                   // e.g. "connect 3", "send 0", "sendreceive image 1"
    QList<LIN_FRAME_t> sentFrames;       // as they were handed to send or receive
    std::vector<unsigned char> imageSent;
};

#endif // FAKECOMMUNICATION_H
