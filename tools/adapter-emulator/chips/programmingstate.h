#ifndef PROGRAMMINGSTATE_H
#define PROGRAMMINGSTATE_H

#include <QtGlobal>

// The programming-state register (0x3F) of a test-register chip and the row
// programming it reports on. Right after test-mode entry it reads as the
// chip's entry state; once the master has written it, the high nibble holds
// what was written and the low nibble the flags: bit 0 busy, bits 1 and 2
// status faults, bit 3 programming voltage too low. Programming needs bit 4
// (programming enabled) written first.
class ProgrammingState
{
public:
    static constexpr quint8 busyFlag = 0x01;
    static constexpr quint8 statusFault = 0x02;
    static constexpr quint8 lowVoltageFlag = 0x08;
    static constexpr quint8 programmingEnabled = 0x10;
    // A programming shows busy to this many reads of the register, then ready.
    static constexpr int busyReads = 3;

    ProgrammingState(quint8 enteredState, quint8 enteredLowVoltageState);

    void reset();
    void entered(bool lowVoltage);
    // The master wrote the register: it takes the high nibble and clears the
    // low-voltage flag of an aborted programming.
    void write(quint8 value);
    void setStatusFault(bool on);
    quint8 statusBits() const { return statusBits_; }

    // True when the row is to be written now; false when the programming is
    // not enabled, aborts for a low voltage, or never ends.
    bool start(bool lowVoltage, bool neverEnds);
    bool busy() const { return busyReadsLeft_ > 0 || hung_; }
    // One read of the register; every read while busy counts as a poll.
    quint8 read();

private:
    const quint8 enteredState_;
    const quint8 enteredLowVoltageState_;
    bool justEntered_ = false;
    bool enteredLowVoltage_ = false;
    quint8 control_ = 0;
    quint8 statusBits_ = 0;
    bool lowVoltage_ = false;
    bool hung_ = false;
    int busyReadsLeft_ = 0;
};

#endif // PROGRAMMINGSTATE_H
