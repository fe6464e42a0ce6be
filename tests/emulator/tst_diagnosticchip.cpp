// The KVR2745_2 model driven frame by frame: the command encoding in master
// requests, the answer in the slave response with its 50 ms delay, entry,
// row reads and writes with echo, leaving test mode, and its faults.
#include "testregistry.h"
#include "chipbench.h"
#include "diagnosticmaster.h"

#include <QtTest>

namespace {

// Rows 0, 3, 5 and 7 are given and all other rows start at zero; the values fit in 18 bits, and
// several tests compare against them.
const QString freshImage = QStringLiteral("00 00000\n03 2ABCD\n05 12345\n07 20000\n");

// A KVR2745_2 at one alternator on a fresh image, with a clock the test moves.
class Session
{
public:
    // The node address is 0x46 for alternator 1 and 0x47 for any other value, matching what
    // nodeAddressPerAlternator expects.
    explicit Session(int alternator = 1, const ChipFaults &faults = {})
        : bench(QStringLiteral("KVR2745_2"), alternator, freshImage, faults, [this] { return clock; })
        , master(bench.chip(), alternator == 1 ? 0x46 : 0x47)
    {
    }

    // Entry counts as done only when the entry check echoes 0x0E; a refused entry still answers,
    // but with echo 0x00.
    bool enter() { return master.enter(clock).echo == 0x0E; }

    // A row read with its answer fetched once it is due.
    DiagnosticMaster::Answer readRow(quint8 row)
    {
        master.read(row);
        // Moving the clock by exactly 50 ms makes the answer due when it is fetched, as
        // answerIsDue50msAfterTheRequest pins down.
        clock += 50;
        return master.answer();
    }

    // Declared before bench, so it already holds 1000 when the bench and its clock lambda are
    // built.
    qint64 clock = 1000;
    ChipBench bench;
    DiagnosticMaster master;
};

} // namespace

class DiagnosticChipTest : public QObject
{
    Q_OBJECT

private slots:
    void exactFrames_data();
    void exactFrames();
    void answerIsDue50msAfterTheRequest();
    void entry_data();
    void entry();
    void silentOutsideTestMode();
    void nodeAddressPerAlternator_data();
    void nodeAddressPerAlternator();
    void readRows();
    void writeRowWithEcho();
    void leavingTestMode_data();
    void leavingTestMode();
    void lowVoltageWhileProgramming();
    void neverReady();
    void wrongReadbackAndStatusFault();
    void droppedAnswers();
    void foreignRequestsAreIgnored_data();
    void foreignRequestsAreIgnored();
};

void DiagnosticChipTest::exactFrames_data()
{
    QTest::addColumn<int>("alternator");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    // Requests are the raw data bytes of the master request, and answers the bytes the chip
    // returns for the slave response header; at alternator 2 both start with 0x47.
    QTest::newRow("read row 3") << 1 << QByteArray::fromHex("4600000083000006")
                                << QByteArray::fromHex("4600000002ABCD300E");
    QTest::newRow("read row 5 at alternator 2") << 2 << QByteArray::fromHex("4700000085000006")
                                                << QByteArray::fromHex("4700000001234550FE");
    QTest::newRow("write 3FFFF to row 1") << 1 << QByteArray::fromHex("46000000E1FFFF16")
                                          << QByteArray::fromHex("4600000003FFFF10A6");
}

void DiagnosticChipTest::exactFrames()
{
    QFETCH(int, alternator);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    Session session(alternator);
    QVERIFY(session.enter());
    // The frame goes straight to the chip on 0x3C with a classic checksum from
    // ChipMaster::checksum, so DiagnosticMaster's own encoding is left out of the comparison.
    session.bench.chip().onFrame({ 0x3C, request, ChipMaster::checksum(0x3C, request, LinBusFrame::Classic),
                                   LinBusFrame::Classic });
    session.clock += 50;
    QCOMPARE(session.bench.chip().onHeader(0x7D).toHex(), answer.toHex());
}

void DiagnosticChipTest::answerIsDue50msAfterTheRequest()
{
    Session session;
    QVERIFY(session.enter());
    session.master.read(3);
    // The steps add up: the answer is fetched 0, 10 and 49 ms after the request, and each time it
    // is answered but still busy, with echo 3 and no value.
    for (const qint64 step : { 0, 10, 39 }) {
        session.clock += step;
        const DiagnosticMaster::Answer early = session.master.answer();
        QVERIFY(early.answered);
        QVERIFY(early.busy);
        QCOMPARE(early.echo, quint8(3));
        QCOMPARE(early.value, 0u);
    }
    // At 50 ms the value arrives.
    session.clock += 1;
    const DiagnosticMaster::Answer due = session.master.answer();
    QVERIFY(!due.busy);
    QCOMPARE(due.value, 0x2ABCDu);
    session.clock += 500;
    QCOMPARE(session.master.answer().value, 0x2ABCDu);   // fetched again until the next command
}

void DiagnosticChipTest::entry_data()
{
    // 0 means no fault, and 1, 2 and 3 switch on refuseEntry, lowVoltageAtEntry and silent, as the
    // test body sets them.
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("echo");
    QTest::addColumn<bool>("lowVoltage");
    QTest::addColumn<bool>("rowsAnswered");
    QTest::newRow("entered") << 0 << true << 0x0E << false << true;
    QTest::newRow("refused") << 1 << true << 0x00 << false << false;
    // Low voltage at entry still enters and echoes 0x0E, but sets the lowVoltage flag.
    QTest::newRow("low voltage") << 2 << true << 0x0E << true << true;
    QTest::newRow("silent") << 3 << false << 0x00 << false << false;
}

void DiagnosticChipTest::entry()
{
    QFETCH(int, fault);
    QFETCH(bool, answered);
    QFETCH(int, echo);
    QFETCH(bool, lowVoltage);
    QFETCH(bool, rowsAnswered);
    ChipFaults faults;
    faults.refuseEntry = fault == 1;
    faults.lowVoltageAtEntry = fault == 2;
    faults.silent = fault == 3;
    Session session(1, faults);
    const DiagnosticMaster::Answer check = session.master.enter(session.clock);
    QCOMPARE(check.answered, answered);
    QCOMPARE(int(check.echo), echo);
    QCOMPARE(check.lowVoltage, lowVoltage);
    QVERIFY(!check.busy);
    // Whether a row read is answered shows whether test mode really began, whatever the entry
    // check returned.
    QCOMPARE(session.readRow(3).answered, rowsAnswered);
}

void DiagnosticChipTest::silentOutsideTestMode()
{
    Session session;
    // Without entry, neither a row read nor the entry check row gets any answer.
    QVERIFY(!session.readRow(3).answered);
    QVERIFY(!session.readRow(0x0E).answered);
    session.master.write(0x0E, 0x0A5A5);
    session.master.read(3);   // breaks the sequence
    session.master.write(0x0F, 0x15A5A);
    // With the read between the two writes, the chip stays outside test mode and still does not
    // answer.
    QVERIFY(!session.readRow(0x0E).answered);
    // A write outside test mode must not reach the file image.
    session.master.write(3, 0);
    QCOMPARE(session.bench.fileImage().row(3), 0x2ABCDu);
}

void DiagnosticChipTest::nodeAddressPerAlternator_data()
{
    QTest::addColumn<int>("alternator");
    QTest::addColumn<quint8>("nad");
    QTest::addColumn<quint8>("otherNad");
    QTest::newRow("alternator 1") << 1 << quint8(0x46) << quint8(0x47);
    QTest::newRow("alternator 2") << 2 << quint8(0x47) << quint8(0x46);
}

void DiagnosticChipTest::nodeAddressPerAlternator()
{
    QFETCH(int, alternator);
    QFETCH(quint8, nad);
    QFETCH(quint8, otherNad);
    Session session(alternator);
    // A second master on the same chip with the other node address, used to check that requests
    // for that node are ignored.
    DiagnosticMaster other(session.bench.chip(), otherNad);
    QVERIFY(!other.enter(session.clock).answered);
    const DiagnosticMaster::Answer check = session.master.enter(session.clock);
    QCOMPARE(check.nad, nad);
    QCOMPARE(check.echo, quint8(0x0E));
    // This read for the other node comes after our entry, and the answer still pending for us must
    // be unchanged by it.
    other.read(3);
    session.clock += 50;
    QCOMPARE(session.master.answer().echo, quint8(0x0E));   // the request to the other node changed nothing
}

void DiagnosticChipTest::readRows()
{
    Session session;
    QVERIFY(session.enter());
    // Indexed by row; the rows that freshImage leaves out read as zero.
    const quint32 expected[] = { 0x00000, 0, 0, 0x2ABCD, 0, 0x12345, 0, 0x20000 };
    for (quint8 row = 0; row < 8; ++row) {
        const DiagnosticMaster::Answer answer = session.readRow(row);
        QCOMPARE(answer.echo, row);
        QCOMPARE(answer.value, expected[row]);
        QVERIFY(!answer.busy && !answer.lowVoltage && !answer.unstableA && !answer.unstableB);
    }
}

void DiagnosticChipTest::writeRowWithEcho()
{
    Session session;
    QVERIFY(session.enter());
    session.master.write(5, 0x2A5A5);
    // Fetched right after the write, before any time passes, so the chip still reports busy.
    DiagnosticMaster::Answer answer = session.master.answer();
    QVERIFY(answer.busy);
    session.clock += 50;
    answer = session.master.answer();
    QVERIFY(!answer.busy);
    QCOMPARE(answer.echo, quint8(5));
    QCOMPARE(answer.value, 0x2A5A5u);
    // Only row 5 changes in the file image, and row 3 keeps its value.
    QCOMPARE(session.bench.fileImage().row(5), 0x2A5A5u);
    QCOMPARE(session.bench.fileImage().row(3), 0x2ABCDu);
    QCOMPARE(session.readRow(5).value, 0x2A5A5u);
}

void DiagnosticChipTest::leavingTestMode_data()
{
    QTest::addColumn<bool>("byExitCommand");
    QTest::newRow("exit command") << true;
    QTest::newRow("go-to-sleep") << false;
}

void DiagnosticChipTest::leavingTestMode()
{
    QFETCH(bool, byExitCommand);
    Session session;
    QVERIFY(session.enter());
    // The exit request differs from a row request only in its command byte; go-to-sleep is the
    // other way out.
    if (byExitCommand)
        session.master.publish(0x3C, QByteArray::fromHex("4600000090000006"));
    else
        session.master.sleep();
    QVERIFY(!session.readRow(3).answered);
    // Test mode can be entered again after leaving, and the image is unchanged by the exit.
    QVERIFY(session.enter());
    QCOMPARE(session.readRow(3).value, 0x2ABCDu);
}

void DiagnosticChipTest::lowVoltageWhileProgramming()
{
    ChipFaults faults;
    faults.lowVoltageWhileProgramming = true;
    Session session(1, faults);
    QVERIFY(session.enter());
    session.master.write(3, 0x11111);
    session.clock += 50;
    const DiagnosticMaster::Answer answer = session.master.answer();
    QVERIFY(answer.lowVoltage);
    QCOMPARE(answer.echo, quint8(3));
    // The write is refused: the answer flags low voltage, echoes the row and returns the old
    // value, and the file keeps it.
    QCOMPARE(answer.value, 0x2ABCDu);
    QCOMPARE(session.bench.fileImage().row(3), 0x2ABCDu);
    // A later read is not flagged, so this fault affects only writes.
    QVERIFY(!session.readRow(3).lowVoltage);
}

void DiagnosticChipTest::neverReady()
{
    ChipFaults faults;
    faults.neverReady = true;
    Session session(1, faults);
    QVERIFY(session.enter());
    // Reads are not busy before any write has been made.
    QVERIFY(!session.readRow(3).busy);
    session.master.write(3, 0x11111);
    // Even 10 s after a write the chip stays busy, a later read of another row stays busy, and the
    // written value never reaches the file.
    session.clock += 10000;
    QVERIFY(session.master.answer().busy);
    QVERIFY(session.readRow(5).busy);
    QCOMPARE(session.bench.fileImage().row(3), 0x2ABCDu);
    // Entering again clears the stuck busy state.
    QVERIFY(session.enter());
    QVERIFY(!session.readRow(3).busy);
}

void DiagnosticChipTest::wrongReadbackAndStatusFault()
{
    ChipFaults faults;
    faults.wrongReadbackRow = 3;
    faults.statusFaultRow = 5;
    Session session(1, faults);
    QVERIFY(session.enter());
    const DiagnosticMaster::Answer wrong = session.readRow(3);
    // 0x15432 is the 18-bit complement of the stored 0x2ABCD (0x3FFFF − 0x2ABCD), and the read is
    // not flagged as unstable.
    QCOMPARE(wrong.value, 0x15432u);
    QVERIFY(!wrong.unstableA);
    const DiagnosticMaster::Answer unstable = session.readRow(5);
    QCOMPARE(unstable.value, 0x12345u);
    // The status fault keeps the correct value but sets unstableA, only for row 5; neither fault
    // touches the file image.
    QVERIFY(unstable.unstableA);
    QVERIFY(!session.readRow(0).unstableA);
    QCOMPARE(session.bench.fileImage().row(3), 0x2ABCDu);
}

void DiagnosticChipTest::droppedAnswers()
{
    ChipFaults faults;
    faults.dropAnswers = 3;
    faults.dropAfter = 1;
    Session session(1, faults);
    // With dropAfter 1, the answer to the entry check still arrives.
    QVERIFY(session.enter());
    session.master.read(3);
    session.clock += 50;
    // The next three fetches of the same pending answer go unanswered, and the fourth returns it,
    // so the answer outlives the drops.
    for (int lost = 0; lost < 3; ++lost)
        QVERIFY(!session.master.answer().answered);
    QCOMPARE(session.master.answer().value, 0x2ABCDu);
}

void DiagnosticChipTest::foreignRequestsAreIgnored_data()
{
    QTest::addColumn<quint8>("pid");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("enhanced");
    // Each case differs from the valid read-row-3 request in one way: an enhanced checksum, PID
    // 0x7D, a nonzero byte 1 or 3, the top bit of byte 4 cleared, a changed last byte, or one byte
    // missing.
    QTest::newRow("enhanced checksum") << quint8(0x3C) << QByteArray::fromHex("4600000083000006") << true;
    QTest::newRow("not the master request") << quint8(0x7D) << QByteArray::fromHex("4600000083000006") << false;
    QTest::newRow("byte 1 not zero") << quint8(0x3C) << QByteArray::fromHex("4601000083000006") << false;
    QTest::newRow("byte 3 not zero") << quint8(0x3C) << QByteArray::fromHex("4600000183000006") << false;
    QTest::newRow("c0 bit 7 clear") << quint8(0x3C) << QByteArray::fromHex("4600000003000006") << false;
    QTest::newRow("c3 constant wrong") << quint8(0x3C) << QByteArray::fromHex("4600000083000007") << false;
    QTest::newRow("seven bytes") << quint8(0x3C) << QByteArray::fromHex("46000000830000") << false;
}

void DiagnosticChipTest::foreignRequestsAreIgnored()
{
    QFETCH(quint8, pid);
    QFETCH(QByteArray, request);
    QFETCH(bool, enhanced);
    Session session;
    QVERIFY(session.enter());
    session.master.publish(pid, request, enhanced ? LinBusFrame::Enhanced : LinBusFrame::Classic);
    session.clock += 50;
    // Any such request leaves the pending answer unchanged, so it still echoes 0x0E.
    QCOMPARE(session.master.answer().echo, quint8(0x0E));   // still the entry check's answer
    // The chip returns no bytes for header 0x3D either, so the ignored request gets no answer
    // there.
    QVERIFY(session.bench.chip().onHeader(0x3D).isEmpty());
}

VOLTARIS_TEST_GUILESS_MAIN("diagnosticchip", DiagnosticChipTest)
#include "tst_diagnosticchip.moc"
