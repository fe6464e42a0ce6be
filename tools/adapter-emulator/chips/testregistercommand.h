#ifndef TESTREGISTERCOMMAND_H
#define TESTREGISTERCOMMAND_H

#include <QByteArray>

// One four-byte command frame to the test registers: a command byte, a 16-bit
// word (bit 15 set for a write, register in bits 14-8, value in bits 7-0) and
// a check byte that repeats word bits 14-10 above the constant 6.
struct TestRegisterCommand {
    quint8 commandByte = 0;
    quint16 word = 0;

    bool isWrite() const { return word & 0x8000; }
    quint8 reg() const { return (word >> 8) & 0x7F; }
    quint8 value() const { return word & 0xFF; }

    // False for a frame that is not four bytes or whose check byte is wrong.
    static bool decode(const QByteArray &data, TestRegisterCommand &command);
};

#endif // TESTREGISTERCOMMAND_H
