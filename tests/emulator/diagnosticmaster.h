#ifndef DIAGNOSTICMASTER_H
#define DIAGNOSTICMASTER_H

#include "chipmaster.h"

// The master side of the KVR2745_2 protocol: commands in master requests
// (0x3C, classic checksum) to a node address, answers from slave responses (0x7D).
class DiagnosticMaster : public ChipMaster
{
public:
    struct Answer {
        bool answered = false;
        quint8 nad = 0;
        quint32 value = 0;   // 24 bits
        quint8 echo = 0;
        bool lowVoltage = false;
        bool unstableA = false;
        bool unstableB = false;
        bool busy = false;
    };

    DiagnosticMaster(LinSlave &chip, quint8 nad);

    // [nad, 0, 0, 0, c0, c1, c2, c3] of one command.
    static QByteArray request(quint8 nad, quint8 address, quint32 value, bool write, bool exit = false);

    void read(quint8 address);
    void write(quint8 address, quint32 value);
    void exit();
    Answer answer();

    // Two go-to-sleeps, the entry commands and the entry check, 50 ms apart
    // on `clock`; the check's answer.
    Answer enter(qint64 &clock);

private:
    quint8 nad_;
};

#endif // DIAGNOSTICMASTER_H
