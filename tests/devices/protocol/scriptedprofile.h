#ifndef SCRIPTEDPROFILE_H
#define SCRIPTEDPROFILE_H

#include "frameprofiledouble.h"

#include <protocol/linchecksum.h>

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

// A communication profile that plays a chip from a script and records every
// frame handed to it. It keeps the USB-LIN profile's frame rules
// (FrameProfileDouble): an answer that did not arrive whole is a failed
// receive, a silent chip one with err 0.
//
// Each fetch (receive, or the answer part of sendreceive) takes the next
// scripted answer; when the script has run out the chip is silent. Each
// frame sent takes the next scripted adapter status, by default 0: it goes out.
class ScriptedProfile : public FrameProfileDouble
{
public:
    // The checksum model of the chip whose answers are scripted.
    explicit ScriptedProfile(ChecksumModel model = ChecksumModel::Classic);

    // Queue answers given as text:
    //   "3312"   the chip answers with these first data bytes, the rest of the
    //            frame's data 0, and the right checksum;
    //   "~3312"  the same with a wrong checksum;
    //   "-"      the chip is silent;
    //   "!4"     an adapter call of the exchange fails with status 4.
    void answer(const QStringList &answers);
    void answer(const QString &text);
    // Queue what the bus brings back exactly as given.
    void arrive(const Arrival &arrival);
    // The adapter status of each next frame sent, in order (0: it goes out).
    void failNextSends(const QList<long> &statuses);

    // One line per call:
    //   "send <id> <data> <checksum>"                 a command frame (mode 0)
    //   "sleep"                                        send in mode 2
    //   "sendreceive <id> <data> <checksum> -> <id>"   request, then the answer's identifier
    //   "receive <id>"                                 a fetch with the header's identifier
    QStringList calls;
    // The frames as handed over: sent frames, then each answer frame's header.
    QList<LIN_FRAME_t> sentFrames;
    QList<LIN_FRAME_t> fetchFrames;

    int remainingAnswers() const { return answers_.size(); }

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

protected:
    long publish(const LIN_FRAME_t &frame, int mode) override;
    Arrival fetch(const LIN_FRAME_t &header) override;

private:
    struct Answer {
        QByteArray data;                // first data bytes
        bool rightChecksum = true;
        std::optional<Arrival> exactly; // taken as it is instead
    };

    const ChecksumModel model_;
    QList<Answer> answers_;
    QList<long> sendStatuses_;
};

// "E9 D4B20066 12": identifier, data bytes up to the frame's size, checksum.
QString frameText(const LIN_FRAME_t &frame);

#endif // SCRIPTEDPROFILE_H
