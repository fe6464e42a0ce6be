#ifndef TESTREGISTERCHIP_H
#define TESTREGISTERCHIP_H

#include "chipmodel.h"
#include "entrysequence.h"
#include "programmingstate.h"
#include "testregistercommand.h"

// A KVR2730, KVR2745 or KVR2760 whose EEPROM is reached through test
// registers. The master publishes four-byte commands on the chip's RX
// identifier; a register read is answered at the next header on the TX
// identifier with the register number and its value. Outside test mode the
// chip takes only the entry sequence.
//
// Registers: 0x30 control (load the selected row for reading, 0x8C program
// it), 0x31 status, 0x32 row address, 0x33-0x35 data bytes 0-2, 0x3F
// programming state. Writing the row address starts a new row: programming
// then writes only the data bytes written since, so a single byte can be
// changed without touching its neighbour. Rows hold data bytes 0 and 1; data
// byte 2 is a register without a cell behind it. Go-to-sleep ends test mode.
class TestRegisterChip : public ChipModel
{
public:
    TestRegisterChip(const ChipVariant &variant, int alternator, ChipImage image, const ChipFaults &faults);

    QByteArray onHeader(quint8 pid) override;
    void onFrame(const LinBusFrame &frame) override;
    void onGoToSleep() override;

private:
    void entryCommand(const TestRegisterCommand &command);
    quint8 commandByteOf(quint8 reg, bool write) const;
    void writeRegister(quint8 reg, quint8 value);
    void control(quint8 value);
    void loadForRead();
    void startProgramming();
    void readRegister(quint8 reg);
    void answer(quint8 reg, quint8 value);

    bool testMode_ = false;
    bool entryRefused_ = false;
    EntrySequence entry_;
    ProgrammingState state_;
    quint8 control_ = 0;
    quint8 address_ = 0;
    quint8 data_[3] = {};
    quint8 writtenBytes_ = 0;   // bit i: data byte i written since the row address
    QByteArray pending_;        // the answer to the last command, for the next header
};

#endif // TESTREGISTERCHIP_H
