/*
 * Tracks a test-register chip's programming-state register. entered() arms the entry reading,
 * write() stores the control nibble, and start() begins a programming that read() then counts down
 * one poll at a time. reset() clears everything.
 */
#include "programmingstate.h"

ProgrammingState::ProgrammingState(quint8 enteredState, quint8 enteredLowVoltageState)
    : enteredState_(enteredState)
    , enteredLowVoltageState_(enteredLowVoltageState)
{
}

void ProgrammingState::reset()
{
    justEntered_ = false;
    enteredLowVoltage_ = false;
    control_ = 0;
    statusBits_ = 0;
    lowVoltage_ = false;
    hung_ = false;
    busyReadsLeft_ = 0;
}

void ProgrammingState::entered(bool lowVoltage)
{
    reset();
    justEntered_ = true;
    enteredLowVoltage_ = lowVoltage;
}

void ProgrammingState::write(quint8 value)
{
    justEntered_ = false;
    // The low nibble is dropped, so the master cannot write the flag bits.
    control_ = value & 0xF0;
    lowVoltage_ = false;
}

void ProgrammingState::setStatusFault(bool on)
{
    statusBits_ = on ? statusFault : 0;
}

bool ProgrammingState::start(bool lowVoltage, bool neverEnds)
{
    // Starting fails while busy or without bit 4 written. A low-voltage abort sets a flag that
    // stays until the next write.
    if (busy() || !(control_ & programmingEnabled))
        return false;
    if (lowVoltage) {
        lowVoltage_ = true;
        return false;
    }
    hung_ = neverEnds;
    // With busyReads 3, three reads show bit 0 and the fourth shows ready.
    busyReadsLeft_ = neverEnds ? 0 : busyReads;
    return !neverEnds;
}

quint8 ProgrammingState::read()
{
    // The entry value persists through any number of reads until the first write.
    if (justEntered_)
        return enteredLowVoltage_ ? enteredLowVoltageState_ : enteredState_;
    quint8 value = control_ | statusBits_;
    if (lowVoltage_)
        value |= lowVoltageFlag;
    if (busy()) {
        value |= busyFlag;
        if (busyReadsLeft_ > 0)
            --busyReadsLeft_;
    }
    return value;
}
