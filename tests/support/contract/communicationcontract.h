#ifndef COMMUNICATIONCONTRACT_H
#define COMMUNICATIONCONTRACT_H

#include <interfaces/icommunication.h>

#include <QByteArray>
#include <QObject>

// What every implementation of ICommunication does with LIN frames, written
// once and run against the USB-LIN profile over the adapter emulator and
// against each test double, so that no double claims what the profile does
// not do: a frame that went out, one that was refused, a silent chip, a short
// answer, an answer behind someone else's echo, a wrong checksum, a failing
// adapter call.
//
// The cases use one command frame (identifier 0xE9, data F4 33 00 66,
// checksum 0x71) and one header (identifier 0x55, four data bytes). A
// subclass arranges each case on a fresh implementation.
class CommunicationContract : public QObject
{
    Q_OBJECT

public:
    // The adapter call that fails, with status 4.
    enum class Failure { None, CommandWrite, HeaderWrite, Read };

    struct Arrangement {
        QByteArray answer;          // what the slave sends after the header: data, then checksum
        bool lateBytes = false;     // bytes of no one's answer reach the queue before the header's echo
        Failure failure = Failure::None;
    };

protected:
    // A fresh implementation arranged for one case; it lives until the next call.
    virtual ICommunication &arrange(const Arrangement &arrangement) = 0;

private slots:
    void commandGoesOut();
    void commandThatDidNotGoOutFails();
    void refusedFrames_data();
    void refusedFrames();
    void wholeAnswerIsReceived();
    void wrongChecksumIsPassedOnAsReceived();
    void answersThatDoNotCount_data();
    void answersThatDoNotCount();
    void sendreceiveStopsWhenTheCommandFails();
    void sendreceiveTakesTheAnswer();
};

#endif // COMMUNICATIONCONTRACT_H
