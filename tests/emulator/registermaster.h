#ifndef REGISTERMASTER_H
#define REGISTERMASTER_H

#include "chipmaster.h"

// The master side of the test registers: four-byte commands (command byte,
// word, check byte) on the RX identifier, answers fetched on the TX identifier.
class RegisterMaster : public ChipMaster
{
public:
    RegisterMaster(LinSlave &chip, quint8 rxId, quint8 txId, LinBusFrame::Checksum checksum);

    static QByteArray command(quint8 commandByte, quint16 word);

    void write(quint8 commandByte, quint16 word);
    // The answer's four data bytes, empty when there is none.
    QByteArray read(quint8 commandByte, quint16 word);
    // data[1] of the answer to a register read; -1 without an answer, -2 when
    // the answer does not name the register.
    int readRegister(quint8 commandByte, quint8 reg);

    // Go-to-sleep, the two entry frames and the entry check; true when the
    // check shows test mode.
    bool enter();

private:
    quint8 rxId_;
    quint8 txId_;
};

#endif // REGISTERMASTER_H
