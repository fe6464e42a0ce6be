#ifndef DIAGNOSTICCHIP_H
#define DIAGNOSTICCHIP_H

#include "chipmodel.h"
#include "entrysequence.h"
#include "linspirequest.h"

#include <QElapsedTimer>

// A KVR2745_2: its commands arrive in master requests (identifier 0x3C)
// addressed to its node address, 0x46 at alternator 1 and 0x47 at alternator
// 2; its answers go out in the slave response (0x7D): the node address, three
// zero bytes, then the 24-bit row value and a status byte with the echoed row
// address in bits 7-4, low voltage in bit 3, unstable content in bits 2 and 1
// and busy in bit 0. A command's answer is ready 50 ms after its request (the
// time the chip takes to read or program a row); a fetch before that sees the
// busy flag. The answer stays until the next command, so it can be fetched
// again. Outside test mode the chip takes only the entry sequence.
class DiagnosticChip : public ChipModel
{
public:
    using Clock = SlaveClock;

    static constexpr quint8 masterRequestId = 0x3C;
    static constexpr quint8 slaveResponseId = 0x7D;
    static constexpr qint64 answerDelay = 50;   // milliseconds

    DiagnosticChip(const ChipVariant &variant, int alternator, ChipImage image, const ChipFaults &faults,
                   Clock clock = {});

    QByteArray onHeader(quint8 pid) override;
    void onFrame(const LinBusFrame &frame) override;
    void onGoToSleep() override;

private:
    struct Answer {
        bool valid = false;
        qint64 readyAt = 0;
        quint8 echo = 0;
        quint32 value = 0;
        quint8 flags = 0;
    };

    void entryCommand(const LinspiRequest &request);
    void readCommand(quint8 address);
    void writeCommand(quint8 address, quint32 value);
    void prepare(quint8 echo, quint32 value, quint8 flags);
    QByteArray answerData() const;
    qint64 now() const;

    Clock clock_;
    QElapsedTimer startup_;
    bool testMode_ = false;
    bool entryRefused_ = false;
    bool hung_ = false;          // a programming that never ends keeps every answer busy
    EntrySequence entry_;
    Answer answer_;
};

#endif // DIAGNOSTICCHIP_H
