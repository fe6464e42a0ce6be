#ifndef SCRIPTEDPROFILE_H
#define SCRIPTEDPROFILE_H

#include <interfaces/icommunication.h>

#include <QByteArray>
#include <QList>
#include <QStringList>

// A communication profile that plays a chip from a script and records every
// frame handed to it.
//
// Each fetch (receive, or the answer part of sendreceive) takes the next
// scripted answer; when the script has run out the chip is silent: the fetch
// succeeds with err 0 and leaves the data all zero. Each send (mode 0) takes
// the next scripted send result, by default success with err 0.
class ScriptedProfile : public ICommunication
{
public:
    struct Answer {
        bool result = true;
        long err = 0;
        QByteArray data;            // written into the frame's first bytes
    };
    struct SendResult {
        bool result = true;
        long err = 0;
    };

    ScriptedProfile();

    // Queue answers given as hex ("33120000"); "-" stands for a silent fetch,
    // "!4:3312" for a failed fetch with err 4 that still left data behind.
    void answer(const QStringList &hexAnswers);
    void answer(const QString &hex);
    void answerFailed(long err, const QString &hex = QString());
    void failNextSends(QList<SendResult> results);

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

private:
    bool fetch(LIN_FRAME_t &frame, long &err);

    QList<Answer> answers_;
    QList<SendResult> sendResults_;
};

// "E9 D4B20066 12": identifier, data bytes up to the frame's size, checksum.
QString frameText(const LIN_FRAME_t &frame);

#endif // SCRIPTEDPROFILE_H
