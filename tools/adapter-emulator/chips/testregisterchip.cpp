/*
 * Runs a test-register chip. onFrame() decodes each four-byte command on the RX identifier and
 * sends entry commands to the entry sequence. In test mode it handles register reads and writes
 * whose command byte matches the register. A read leaves a four-byte answer in pending_, which the
 * next TX header publishes exactly once. The row address, data bytes and control register feed
 * loadForRead() and startProgramming(), which work on the image through ProgrammingState; a busy
 * programming locks the row registers.
 */
#include "testregisterchip.h"

#include "testmodeentry.h"

namespace {

constexpr quint8 controlRegister = 0x30;
constexpr quint8 statusRegister = 0x31;
constexpr quint8 addressRegister = 0x32;
constexpr quint8 dataRegister0 = 0x33;
constexpr quint8 dataRegister1 = 0x34;
constexpr quint8 dataRegister2 = 0x35;
constexpr quint8 stateRegister = 0x3F;
// The start-programming value is the same for every variant; only the load-for-read value comes
// from the variant.
constexpr quint8 startProgrammingControl = 0x8C;

bool isDataRegister(quint8 reg)
{
    return reg >= dataRegister0 && reg <= dataRegister2;
}

// What the check read shows after a refused entry.
constexpr quint8 refusedEntryValue = 0x00;

bool matches(const TestRegisterCommand &command, const TestModeEntry::RegisterAccess &access)
{
    return command.commandByte == access.command && command.word == access.word;
}

bool isEntryCommand(const TestRegisterCommand &command)
{
    const TestModeEntry::RegisterEntry &entry = TestModeEntry::registerEntry;
    return command.commandByte == entry.first.command || command.commandByte == entry.second.command
        || command.commandByte == entry.check.command;
}

EntrySequence::Step entryStep(const TestRegisterCommand &command)
{
    if (matches(command, TestModeEntry::registerEntry.first))
        return EntrySequence::First;
    if (matches(command, TestModeEntry::registerEntry.second))
        return EntrySequence::Second;
    return EntrySequence::Other;
}

} // namespace

TestRegisterChip::TestRegisterChip(const ChipVariant &variant, int alternator, ChipImage image,
                                   const ChipFaults &faults)
    : ChipModel(variant, alternator, std::move(image), faults)
    , state_(variant.enteredState, variant.enteredLowVoltageState)
{
}

QByteArray TestRegisterChip::onHeader(quint8 pid)
{
    // The answer is cleared once published, so a second header gets nothing.
    if (pid != txId() || pending_.isEmpty())
        return {};
    const QByteArray data = pending_;
    pending_.clear();
    return publish(pid, data);
}

void TestRegisterChip::onFrame(const LinBusFrame &frame)
{
    TestRegisterCommand command;
    if (!takes(frame, rxId(), 4) || !TestRegisterCommand::decode(frame.data, command))
        return;
    // Any accepted command discards an answer that was never fetched.
    pending_.clear();
    if (isEntryCommand(command)) {
        entryCommand(command);
        return;
    }
    // Any non-entry command breaks a half-done entry sequence.
    entry_.reset();
    // A command byte that does not belong to the register is silently ignored; for example,
    // reading 0x30 with 0xD4 gets no answer.
    if (!testMode_ || command.commandByte != commandByteOf(command.reg(), command.isWrite()))
        return;
    if (command.isWrite())
        writeRegister(command.reg(), command.value());
    else
        readRegister(command.reg());
}

// Test mode and any programming end; the row registers keep their content,
// so a master that renews test mode between selecting a row and reading its
// bytes still reads that row.
void TestRegisterChip::onGoToSleep()
{
    testMode_ = false;
    entryRefused_ = false;
    entry_.reset();
    state_.reset();
    pending_.clear();
}

void TestRegisterChip::entryCommand(const TestRegisterCommand &command)
{
    if (entry_.advance(entryStep(command))) {
        entryRefused_ = faults().refuseEntry;
        testMode_ = !entryRefused_;
        if (testMode_)
            state_.entered(faults().lowVoltageAtEntry);
        return;
    }
    // The check read is answered in test mode and after a refused entry, and not otherwise. The
    // high byte of registerEntryAnswer supplies the register echoed in the answer.
    if (!matches(command, TestModeEntry::registerEntry.check))
        return;
    const quint8 checkRegister = TestModeEntry::registerEntryAnswer >> 8;
    if (testMode_)
        answer(checkRegister, TestModeEntry::registerEntryAnswer & 0xFF);
    else if (entryRefused_)
        answer(checkRegister, refusedEntryValue);
}

// Each register has its own command byte, whatever the direction; only the
// KVR2760 reads the row address with a command byte of its own.
quint8 TestRegisterChip::commandByteOf(quint8 reg, bool write) const
{
    switch (reg) {
    case controlRegister:
    case dataRegister1:
        return 0xC4;
    case statusRegister:
    case dataRegister2:
        return 0xD4;
    case addressRegister:
        return write ? 0xD4 : variant().addressReadCommand;
    case dataRegister0:
    case stateRegister:
        return 0xF4;
    default:
        return 0;   // no such register: no command byte selects it
    }
}

void TestRegisterChip::writeRegister(quint8 reg, quint8 value)
{
    // The state register is handled before the busy lock, so it can be written even during a
    // programming.
    if (reg == stateRegister) {
        state_.write(value);
        return;
    }
    if (state_.busy())
        return;   // the row registers are locked while a row is programmed
    if (reg == controlRegister) {
        control(value);
    } else if (reg == addressRegister) {
        // A new row address starts a new row: it clears the written-byte mask and any status
        // fault.
        address_ = value;
        writtenBytes_ = 0;
        state_.setStatusFault(false);
    } else if (isDataRegister(reg)) {
        data_[reg - dataRegister0] = value;
        // Writing 0x34 stores data byte 1 and sets bit 1 of writtenBytes_.
        writtenBytes_ |= 1 << (reg - dataRegister0);
    }
}

void TestRegisterChip::control(quint8 value)
{
    control_ = value;
    // control_ keeps every value written, for read-back, even when the value triggers no action.
    if (value == variant().loadForReadControl)
        loadForRead();
    else if (value == startProgrammingControl)
        startProgramming();
}

void TestRegisterChip::loadForRead()
{
    // Row 0x1234 loads data byte 0 as 0x34 and data byte 1 as 0x12; data byte 2 is zeroed.
    const quint32 row = readRow(address_);
    data_[0] = row & 0xFF;
    data_[1] = (row >> 8) & 0xFF;
    data_[2] = 0;
    writtenBytes_ = 0;
    state_.setStatusFault(address_ == faults().statusFaultRow);
}

void TestRegisterChip::startProgramming()
{
    // A start that fails leaves the row and the data registers untouched.
    if (!state_.start(faults().lowVoltageWhileProgramming, faults().neverReady))
        return;
    quint32 row = image().row(address_);
    // Only bytes 0 and 1 are merged, so byte 2 never reaches the row. For example, row 0x1234 with
    // only data byte 1 written as 0xAB becomes 0xAB34.
    for (int byte = 0; byte < 2; ++byte) {
        if (writtenBytes_ & (1 << byte))
            row = (row & ~(0xFFu << 8 * byte)) | quint32(data_[byte]) << 8 * byte;
    }
    program(address_, row);
}

void TestRegisterChip::readRegister(quint8 reg)
{
    if (reg == controlRegister)
        answer(reg, control_);
    else if (reg == statusRegister)
        answer(reg, state_.statusBits());
    else if (reg == addressRegister)
        answer(reg, address_ == faults().wrongAddressRow ? address_ ^ 0x01 : address_);
    else if (isDataRegister(reg))
        answer(reg, data_[reg - dataRegister0]);
    else if (reg == stateRegister)
        answer(reg, state_.read());
}

// The register number in the first byte keeps every answer from being all zero.
void TestRegisterChip::answer(quint8 reg, quint8 value)
{
    // Bytes 2 and 3 of every answer stay zero.
    pending_ = QByteArray(4, '\0');
    pending_[0] = static_cast<char>(reg);
    pending_[1] = static_cast<char>(value);
}
