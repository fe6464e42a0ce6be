/*
 * Runs the diagnostic-frame chip. onFrame() decodes each master request addressed to this
 * alternator's node address. Outside test mode it drives the entry sequence; inside, it handles
 * row reads, row writes and exit. Each request stores at most one prepared answer, which
 * onHeader() publishes at every slave response header until the next accepted request. Time comes
 * from the injected clock or, without one, from a timer started at construction; an answer shows
 * busy until its ready time.
 */
#include "diagnosticchip.h"

#include "testmodeentry.h"

namespace {

constexpr quint8 lowVoltageFlag = 0x08;
constexpr quint8 unstableFlag = 0x04;
constexpr quint8 busyFlag = 0x01;

// An exit request never matches an entry step, whatever its other fields hold.
bool matches(const LinspiRequest &request, const TestModeEntry::DiagnosticCommand &command)
{
    return !request.exit && request.write == command.write && request.address == command.address
        && request.value == command.value;
}

EntrySequence::Step entryStep(const LinspiRequest &request)
{
    if (matches(request, TestModeEntry::diagnosticEntry.first))
        return EntrySequence::First;
    if (matches(request, TestModeEntry::diagnosticEntry.second))
        return EntrySequence::Second;
    return EntrySequence::Other;
}

} // namespace

DiagnosticChip::DiagnosticChip(const ChipVariant &variant, int alternator, ChipImage image,
                               const ChipFaults &faults, Clock clock)
    : ChipModel(variant, alternator, std::move(image), faults)
    , clock_(std::move(clock))
{
    startup_.start();
}

QByteArray DiagnosticChip::onHeader(quint8 pid)
{
    if (pid != slaveResponseId || !answer_.valid)
        return {};
    return publish(pid, answerData());
}

void DiagnosticChip::onFrame(const LinBusFrame &frame)
{
    LinspiRequest request;
    if (!takes(frame, masterRequestId, 8) || !LinspiRequest::decode(frame.data, nad(), request))
        return;
    // Each accepted request discards the previous answer, even one that prepares none, so later
    // headers stay silent.
    answer_ = Answer();
    if (!testMode_)
        entryCommand(request);
    else if (request.exit)
        onGoToSleep();
    else if (request.write)
        writeCommand(request.address, request.value);
    else
        readCommand(request.address);
}

void DiagnosticChip::onGoToSleep()
{
    testMode_ = false;
    entryRefused_ = false;
    hung_ = false;
    entry_.reset();
    answer_ = Answer();
}

void DiagnosticChip::entryCommand(const LinspiRequest &request)
{
    // A refused entry sets entryRefused_ and leaves testMode_ false.
    if (entry_.advance(entryStep(request))) {
        entryRefused_ = faults().refuseEntry;
        testMode_ = !entryRefused_;
        return;
    }
    // A refused entry shows in the check row's answer, which echoes no row.
    const bool check = !request.write && !request.exit && request.address == TestModeEntry::diagnosticEntry.checkRow;
    // Without a refusal, a check read outside test mode gets no answer at all.
    if (check && entryRefused_)
        prepare(0, 0, 0);
}

void DiagnosticChip::readCommand(quint8 address)
{
    quint8 flags = 0;
    // The low-voltage flag at entry shows only on reads of the check row.
    if (address == TestModeEntry::diagnosticEntry.checkRow && faults().lowVoltageAtEntry)
        flags |= lowVoltageFlag;
    if (address == faults().statusFaultRow)
        flags |= unstableFlag;
    prepare(address, readRow(address), flags);
}

// A low voltage takes priority over never-ready. Either way the row is left unprogrammed, and the
// answer carries readRow() as it stands after the command.
void DiagnosticChip::writeCommand(quint8 address, quint32 value)
{
    quint8 flags = 0;
    if (faults().lowVoltageWhileProgramming)
        flags |= lowVoltageFlag;
    else if (faults().neverReady)
        hung_ = true;
    else
        program(address, value);
    prepare(address, readRow(address), flags);
}

void DiagnosticChip::prepare(quint8 echo, quint32 value, quint8 flags)
{
    answer_.valid = true;
    // A request at 1000 ms is ready at 1050 ms; fetches before then show busy.
    answer_.readyAt = now() + answerDelay;
    answer_.echo = echo;
    answer_.value = value;
    answer_.flags = flags;
}

// The node address in the first byte keeps every answer from being all zero.
QByteArray DiagnosticChip::answerData() const
{
    // A busy answer zeroes the value and shows only bit 0, but still echoes the row address.
    const bool busy = hung_ || now() < answer_.readyAt;
    const quint32 value = busy ? 0 : answer_.value;
    const quint8 flags = busy ? busyFlag : answer_.flags;
    QByteArray data(8, '\0');
    data[0] = static_cast<char>(nad());
    data[4] = static_cast<char>((value >> 16) & 0xFF);
    data[5] = static_cast<char>((value >> 8) & 0xFF);
    data[6] = static_cast<char>(value & 0xFF);
    // Decoded addresses fit in four bits. For example, echo 0x0E with flags 0x04 gives 0xE4.
    data[7] = static_cast<char>(answer_.echo << 4 | flags);
    return data;
}

qint64 DiagnosticChip::now() const
{
    // An empty clock falls back to the timer started in the constructor.
    return clock_ ? clock_() : startup_.elapsed();
}
