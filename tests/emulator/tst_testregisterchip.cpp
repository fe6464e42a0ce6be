// The KVR2730, KVR2745 and KVR2760 models driven frame by frame, as a master
// drives them: test-mode entry, row selection, reads, writes, polling, and
// every fault they can be told to show.
#include "testregistry.h"
#include "chipbench.h"
#include "registermaster.h"

#include <QtTest>

namespace {

// What the chips of the family differ in, as the bus shows it.
struct ChipCase {
    // Passed to the bench to pick the chip model, and used with alternator in the test-row names.
    QString name;
    // Only 1 picks the first identifier set in the factories below; any other value gets the
    // second set.
    int alternator = 1;
    // The master publishes commands under rx and fetches the chip's answers under tx, as
    // entrySequence and foreignFramesAreIgnored show.
    quint8 rx = 0;
    quint8 tx = 0;
    quint8 otherRx = 0;                    // the other alternator's identifiers
    // Used only to check that the chip neither answers nor acts on the other alternator's headers.
    quint8 otherTx = 0;
    // The master builds its frames with this model; foreignFramesAreIgnored sends the other one
    // and expects silence.
    LinBusFrame::Checksum checksum = LinBusFrame::Classic;
    quint8 loadForRead = 0;                // control value that loads the selected row
    quint8 addressRead = 0;                // command byte of the address read-back
    quint8 entered = 0;                    // state register right after entry
    // What the state register reads after entry under the lowVoltageAtEntry fault: 0x08 for the
    // KVR2730 and KVR2745, 0x88 for the KVR2760.
    quint8 enteredLowVoltage = 0;
    QList<quint16> enable;                 // state register writes that follow the entry
};

// Alternator 2 swaps the pairs: its rx/tx are alternator 1's otherRx/otherTx and the other way
// round, e.g. rx 0x6A with otherRx 0xE9.
ChipCase kvr2730(int alternator)
{
    const bool first = alternator == 1;
    return { QStringLiteral("KVR2730"), alternator, quint8(first ? 0xE9 : 0x6A), quint8(first ? 0x55 : 0xD6),
             quint8(first ? 0x6A : 0xE9), quint8(first ? 0xD6 : 0x55), LinBusFrame::Classic,
             0x81, 0xD4, 0x40, 0x08, { 0xBF80, 0xBF90 } };
}

// Alternator 1 gets 0x20/0xD8; alternator 2 keeps 0x6A/0xD6 but now sees 0x20/0xD8 as the other
// alternator. Everything apart from the identifiers and the name is the KVR2730's.
ChipCase kvr2745(int alternator)
{
    const bool first = alternator == 1;
    ChipCase chip = kvr2730(alternator);
    chip.name = QStringLiteral("KVR2745");
    chip.rx = first ? 0x20 : 0x6A;
    chip.tx = first ? 0xD8 : 0xD6;
    chip.otherRx = first ? 0x6A : 0x20;
    chip.otherTx = first ? 0xD6 : 0xD8;
    return chip;
}

// Keeps the KVR2730 identifiers, but changes the checksum, the read-load value, the address
// read-back byte, both entry states and the enable writes, which shrink to one.
ChipCase kvr2760(int alternator)
{
    ChipCase chip = kvr2730(alternator);
    chip.name = QStringLiteral("KVR2760");
    chip.checksum = LinBusFrame::Enhanced;
    chip.loadForRead = 0x89;
    chip.addressRead = 0xA0;
    chip.entered = 0x80;
    chip.enteredLowVoltage = 0x88;
    chip.enable = { 0xBF10 };
    return chip;
}

// Each line is a row index and its 16-bit word. Reads give the low byte through 0xF4 and the high
// byte through 0xC4, so row 2's 0xBEEF reads as 0xEF and 0xBE.
const QString image = QStringLiteral("00 1234\n01 5678\n02 BEEF\n03 0000\n");

// One chip of a case on a fresh image, and a master that speaks its
// identifiers and checksum.
class Session
{
public:
    // master takes bench.chip(), so bench must be built first; the member declaration order below,
    // not this list, guarantees that.
    explicit Session(const ChipCase &chip, const ChipFaults &faults = {})
        : bench(chip.name, chip.alternator, image, faults)
        , master(bench.chip(), chip.rx, chip.tx, chip.checksum)
        , chip_(chip)
    {
    }

    // Returns -1 when no answer arrives, as before entry, after sleep or while answers are
    // dropped.
    int state() { return master.readRegister(0xF4, 0x3F); }

    // The entry, the wait for the entered state and the write that enables programming.
    bool enterAndEnable()
    {
        // A chip that enters but reports another state, such as enteredLowVoltage, fails here
        // before any enable write.
        if (!master.enter() || state() != chip_.entered)
            return false;
        // The KVR2730 and KVR2745 need two writes, 0xBF80 then 0xBF90; the KVR2760 needs only
        // 0xBF10.
        for (const quint16 word : chip_.enable)
            master.write(0xF4, word);
        return true;
    }

    void select(quint8 row)
    {
        // Row address first, then the load command: 0xB000 | 0x81 = 0xB081 on the KVR2730 and
        // KVR2745, 0xB089 on the KVR2760. Only after the load do the 0xF4/0xC4 reads show that
        // row.
        master.write(0xD4, 0xB200 | row);
        master.write(0xC4, 0xB000 | chip_.loadForRead);
    }

    // Row address and the data bytes to program; a negative byte is not written.
    void load(quint8 row, int byte0, int byte1)
    {
        // byte0 goes through 0xF4 and byte1 through 0xC4, so load(3, 0xCD, 0xAB) ends up as
        // 0xABCD.
        master.write(0xD4, 0xB200 | row);
        // When a byte is skipped, byteWrite shows the programmed row keeping that byte from the
        // file.
        if (byte0 >= 0)
            master.write(0xF4, 0xB300 | byte0);
        if (byte1 >= 0)
            master.write(0xC4, 0xB400 | byte1);
    }

    void program()
    {
        // Programs whatever was loaded. Without the enable writes the file stays as it was
        // (programmingNeedsEnable).
        master.write(0xD4, 0xB500);
        master.write(0xC4, 0xB08C);
    }

    // The state register's answers up to and including the first ready one.
    QList<int> pollUntilReady(int limit)
    {
        QList<int> polls;
        // A -1 (no answer) is counted but never ends the loop, so a silent chip uses up the whole
        // limit.
        while (polls.size() < limit) {
            polls << state();
            // Ready means an answer whose low nibble is 0; busy answers read 0x01 there.
            if (polls.last() >= 0 && (polls.last() & 0x0F) == 0)
                break;
        }
        return polls;
    }

    // Reads the image the bench keeps, not the chip, so it shows only what programming changed.
    quint32 fileRow(int row) const { return bench.fileImage().row(row); }

    ChipBench bench;
    RegisterMaster master;

private:
    ChipCase chip_;
};

} // namespace

// Lets ChipCase serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(ChipCase)

class TestRegisterChipTest : public QObject
{
    Q_OBJECT

private slots:
    // Every slot whose _data calls chips() runs once per model and alternator.
    void entry_data() { chips(); }
    void entry();
    void entrySequence_data();
    void entrySequence();
    void refusedEntry_data() { chips(); }
    void refusedEntry();
    void lowVoltageAtEntry_data() { chips(); }
    void lowVoltageAtEntry();
    void selectAndRead_data() { chips(); }
    void selectAndRead();
    void wholeRowWrite_data() { chips(); }
    void wholeRowWrite();
    void byteWrite_data();
    void byteWrite();
    void programmingNeedsEnable_data() { chips(); }
    void programmingNeedsEnable();
    void rowRegistersLockedWhileBusy();
    void lowVoltageWhileProgramming_data() { chips(); }
    void lowVoltageWhileProgramming();
    void neverReady_data() { chips(); }
    void neverReady();
    void droppedAnswers();
    void silentChip_data() { chips(); }
    void silentChip();
    void wrongReadback_data() { chips(); }
    void wrongReadback();
    void wrongAddress_data() { chips(); }
    void wrongAddress();
    void statusFault_data() { chips(); }
    void statusFault();
    void goToSleepEndsTestMode_data() { chips(); }
    void goToSleepEndsTestMode();
    void foreignFramesAreIgnored_data();
    void foreignFramesAreIgnored();
    void answersOnlyItsOwnHeader_data() { chips(); }
    void answersOnlyItsOwnHeader();

private:
    static void chips();
};

void TestRegisterChipTest::chips()
{
    QTest::addColumn<ChipCase>("chip");
    // Six rows, named like "KVR2745 alternator 2".
    for (const ChipCase &chip : { kvr2730(1), kvr2730(2), kvr2745(1), kvr2745(2), kvr2760(1), kvr2760(2) })
        QTest::newRow(qPrintable(QStringLiteral("%1 alternator %2").arg(chip.name).arg(chip.alternator))) << chip;
}

void TestRegisterChipTest::entry()
{
    QFETCH(ChipCase, chip);
    Session session(chip);
    // Before entry the chip answers neither the entry read-back nor the state register.
    QCOMPARE(session.master.read(0xE4, 0x3800), QByteArray());
    QCOMPARE(session.state(), -1);

    QVERIFY(session.master.enter());
    // Read twice: polling alone does not move the state on.
    QCOMPARE(session.state(), int(chip.entered));
    QCOMPARE(session.state(), int(chip.entered));
    for (const quint16 word : chip.enable)
        session.master.write(0xF4, word);
    // The enable writes bring the low nibble to 0, the value pollUntilReady treats as ready.
    QCOMPARE(session.state() & 0x0F, 0);
}

void TestRegisterChipTest::entrySequence_data()
{
    // Raw command frames let the rows send sequences that enter() never would.
    const auto e4 = [](quint16 word) { return RegisterMaster::command(0xE4, word); };
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<bool>("entered");
    QTest::newRow("in order") << QList<QByteArray> { e4(0xB8A5), e4(0xB95A) } << true;
    // A repeated first word does not spoil the entry.
    QTest::newRow("first repeated") << QList<QByteArray> { e4(0xB8A5), e4(0xB8A5), e4(0xB95A) } << true;
    QTest::newRow("reversed") << QList<QByteArray> { e4(0xB95A), e4(0xB8A5) } << false;
    QTest::newRow("second alone") << QList<QByteArray> { e4(0xB95A) } << false;
    // Any frame between the two words spoils the entry, even a state read.
    QTest::newRow("another command between")
        << QList<QByteArray> { e4(0xB8A5), RegisterMaster::command(0xF4, 0x3F00), e4(0xB95A) } << false;
    // The right words under another command byte do not count.
    QTest::newRow("another command byte")
        << QList<QByteArray> { RegisterMaster::command(0xD4, 0xB8A5), RegisterMaster::command(0xD4, 0xB95A) }
        << false;
}

void TestRegisterChipTest::entrySequence()
{
    QFETCH(QList<QByteArray>, commands);
    QFETCH(bool, entered);
    Session session(kvr2730(1));
    // Published straight to 0xE9, the rx of kvr2730(1).
    for (const QByteArray &command : commands)
        session.master.publish(0xE9, command);
    // An entered chip answers the read with 38A5 and two zero bytes; otherwise it sends nothing.
    QCOMPARE(session.master.read(0xE4, 0x3800), entered ? QByteArray::fromHex("38A50000") : QByteArray());
}

void TestRegisterChipTest::refusedEntry()
{
    QFETCH(ChipCase, chip);
    ChipFaults faults;
    faults.refuseEntry = true;
    Session session(chip, faults);
    session.master.write(0xE4, 0xB8A5);
    session.master.write(0xE4, 0xB95A);
    // A refused chip still answers the read-back, but with 0x00 where an entered one gives 0xA5.
    // It gives no state and no row data.
    QCOMPARE(session.master.read(0xE4, 0x3800), QByteArray::fromHex("38000000"));
    QCOMPARE(session.state(), -1);
    session.master.write(0xD4, 0xB200);
    QCOMPARE(session.master.readRegister(0xF4, 0x33), -1);
}

void TestRegisterChipTest::lowVoltageAtEntry()
{
    QFETCH(ChipCase, chip);
    ChipFaults faults;
    faults.lowVoltageAtEntry = true;
    Session session(chip, faults);
    QVERIFY(session.master.enter());
    // The low-voltage state holds over four polls and never turns into the normal entered value.
    for (int poll = 0; poll < 4; ++poll)
        QCOMPARE(session.state(), int(chip.enteredLowVoltage));
}

void TestRegisterChipTest::selectAndRead()
{
    QFETCH(ChipCase, chip);
    Session session(chip);
    QVERIFY(session.enterAndEnable());
    session.master.write(0xD4, 0xB202);
    // The row address reads back only through the model's own command byte. The other candidate,
    // 0xA0 or 0xD4, gets no answer.
    QCOMPARE(session.master.readRegister(chip.addressRead, 0x32), 0x02);
    QCOMPARE(session.master.readRegister(chip.addressRead == 0xA0 ? 0xD4 : 0xA0, 0x32), -1);

    session.select(2);
    // Row 2 is 0xBEEF: 0xF4 gives the low byte 0xEF and 0xC4 the high byte 0xBE, while the 0x35
    // and 0x31 reads answer with zero data.
    QCOMPARE(session.master.read(0xF4, 0x3300), QByteArray::fromHex("33EF0000"));
    QCOMPARE(session.master.read(0xC4, 0x3400), QByteArray::fromHex("34BE0000"));
    QCOMPARE(session.master.read(0xD4, 0x3500), QByteArray::fromHex("35000000"));
    QCOMPARE(session.master.read(0xD4, 0x3100), QByteArray::fromHex("31000000"));
    session.select(0);
    // Selecting row 0 replaces the loaded row: 0x1234 reads as 0x34 and 0x12.
    QCOMPARE(session.master.readRegister(0xF4, 0x33), 0x34);
    QCOMPARE(session.master.readRegister(0xC4, 0x34), 0x12);
}

void TestRegisterChipTest::wholeRowWrite()
{
    QFETCH(ChipCase, chip);
    Session session(chip);
    QVERIFY(session.enterAndEnable());
    session.load(3, 0xCD, 0xAB);
    session.program();

    const QList<int> polls = session.pollUntilReady(16);
    // Three busy answers, then one ready one.
    QCOMPARE(polls.size(), 4);
    for (int busy = 0; busy < 3; ++busy)
        QCOMPARE(polls.at(busy) & 0x0F, 0x01);
    QCOMPARE(session.fileRow(3), 0xABCDu);
    // Row 2 stays 0xBEEF, so only the addressed row changes.
    QCOMPARE(session.fileRow(2), 0xBEEFu);

    session.select(3);
    QCOMPARE(session.master.readRegister(0xF4, 0x33), 0xCD);
    QCOMPARE(session.master.readRegister(0xC4, 0x34), 0xAB);
}

void TestRegisterChipTest::byteWrite_data()
{
    QTest::addColumn<ChipCase>("chip");
    QTest::addColumn<int>("byte");
    QTest::addColumn<quint32>("row");
    // Row 1 starts as 0x5678. Writing 0xAA as byte 0 gives 0x56AA, and as byte 1 gives 0xAA78.
    for (const ChipCase &chip : { kvr2730(1), kvr2745(2), kvr2760(1) }) {
        QTest::newRow(qPrintable(chip.name + QStringLiteral(" byte 0"))) << chip << 0 << 0x56AAu;
        QTest::newRow(qPrintable(chip.name + QStringLiteral(" byte 1"))) << chip << 1 << 0xAA78u;
    }
}

void TestRegisterChipTest::byteWrite()
{
    QFETCH(ChipCase, chip);
    QFETCH(int, byte);
    QFETCH(quint32, row);
    Session session(chip);
    QVERIFY(session.enterAndEnable());
    session.load(1, 0x99, 0x99);   // left in the data registers, never programmed
    // The address is loaded again and only one byte written. The unwritten byte comes from the
    // file, not from the 0x99 left in the registers.
    session.load(1, byte == 0 ? 0xAA : -1, byte == 1 ? 0xAA : -1);
    session.program();
    // The same four polls as a whole-row write.
    QCOMPARE(session.pollUntilReady(16).size(), 4);
    QCOMPARE(session.fileRow(1), row);
    QCOMPARE(session.fileRow(0), 0x1234u);
}

void TestRegisterChipTest::programmingNeedsEnable()
{
    QFETCH(ChipCase, chip);
    Session session(chip);
    QVERIFY(session.master.enter());
    session.master.write(0xF4, 0xBF80);   // high nibble without bit 4: not enabled
    session.load(0, 0x00, 0x00);
    session.program();
    // The first poll is already ready, so the program command started nothing and row 0 keeps
    // 0x1234.
    QCOMPARE(session.pollUntilReady(16).size(), 1);
    QCOMPARE(session.fileRow(0), 0x1234u);
}

void TestRegisterChipTest::rowRegistersLockedWhileBusy()
{
    Session session(kvr2730(1));
    QVERIFY(session.enterAndEnable());
    session.load(0, 0x11, 0x22);
    session.program();
    session.load(1, 0x33, 0x44);   // while busy: ignored
    // A second program command while busy neither lengthens the wait (still four polls) nor
    // programs row 1.
    session.master.write(0xC4, 0xB08C);
    QCOMPARE(session.pollUntilReady(16).size(), 4);
    QCOMPARE(session.fileRow(0), 0x2211u);
    QCOMPARE(session.fileRow(1), 0x5678u);
}

void TestRegisterChipTest::lowVoltageWhileProgramming()
{
    QFETCH(ChipCase, chip);
    ChipFaults faults;
    faults.lowVoltageWhileProgramming = true;
    Session session(chip, faults);
    QVERIFY(session.enterAndEnable());
    session.load(0, 0xFF, 0xFF);
    session.program();
    // Low nibble 0x08 instead of 0x01, held across polls, and the row is not written.
    QCOMPARE(session.state() & 0x0F, 0x08);
    QCOMPARE(session.state() & 0x0F, 0x08);
    QCOMPARE(session.fileRow(0), 0x1234u);

    session.master.write(0xF4, chip.enable.last());   // the abort write clears the flag
    QCOMPARE(session.state() & 0x0F, 0);
    // The fault stays armed: the next program command shows 0x08 again.
    session.program();
    QCOMPARE(session.state() & 0x0F, 0x08);
}

void TestRegisterChipTest::neverReady()
{
    QFETCH(ChipCase, chip);
    ChipFaults faults;
    faults.neverReady = true;
    Session session(chip, faults);
    QVERIFY(session.enterAndEnable());
    session.load(2, 0x00, 0x00);
    session.program();
    // All 40 polls are busy; only the limit ends the loop.
    const QList<int> polls = session.pollUntilReady(40);
    QCOMPARE(polls.size(), 40);
    QCOMPARE(polls.last() & 0x0F, 0x01);
    QCOMPARE(session.fileRow(2), 0xBEEFu);

    // A fresh entry clears the stuck busy state.
    QVERIFY(session.enterAndEnable());
    QCOMPARE(session.state() & 0x0F, 0);
}

void TestRegisterChipTest::droppedAnswers()
{
    ChipFaults faults;
    faults.dropAnswers = 2;
    faults.dropAfter = 1;
    Session session(kvr2760(1), faults);
    QVERIFY(session.master.enter());
    // With these settings enter() still gets its answer, the next two reads get none, and answers
    // come back after that.
    QCOMPARE(session.state(), -1);
    QCOMPARE(session.state(), -1);
    // 0x80 is the KVR2760's entered state.
    QCOMPARE(session.state(), 0x80);
    QCOMPARE(session.state(), 0x80);
}

void TestRegisterChipTest::silentChip()
{
    QFETCH(ChipCase, chip);
    ChipFaults faults;
    faults.silent = true;
    Session session(chip, faults);
    // A chip that never answers makes enter() fail.
    QVERIFY(!session.master.enter());
    QCOMPARE(session.state(), -1);
}

void TestRegisterChipTest::wrongReadback()
{
    QFETCH(ChipCase, chip);
    ChipFaults faults;
    faults.wrongReadbackRow = 2;
    Session session(chip, faults);
    QVERIFY(session.enterAndEnable());
    session.select(2);
    // Under the fault, row 2 (0xBEEF) reads back as 0x10 and 0x41. Row 1 still reads its true 0x78
    // and 0x56, and the file is untouched.
    QCOMPARE(session.master.readRegister(0xF4, 0x33), 0x10);
    QCOMPARE(session.master.readRegister(0xC4, 0x34), 0x41);
    session.select(1);
    QCOMPARE(session.master.readRegister(0xF4, 0x33), 0x78);
    QCOMPARE(session.master.readRegister(0xC4, 0x34), 0x56);
    QCOMPARE(session.fileRow(2), 0xBEEFu);
}

void TestRegisterChipTest::wrongAddress()
{
    QFETCH(ChipCase, chip);
    ChipFaults faults;
    faults.wrongAddressRow = 2;
    Session session(chip, faults);
    QVERIFY(session.enterAndEnable());
    // The wrong address, 3 for 2, comes back on every read-back, not just the first.
    for (int poll = 0; poll < 16; ++poll) {
        session.master.write(0xD4, 0xB202);
        QCOMPARE(session.master.readRegister(chip.addressRead, 0x32), 0x03);
    }
    session.master.write(0xD4, 0xB201);
    QCOMPARE(session.master.readRegister(chip.addressRead, 0x32), 0x01);
}

void TestRegisterChipTest::statusFault()
{
    QFETCH(ChipCase, chip);
    ChipFaults faults;
    faults.statusFaultRow = 1;
    Session session(chip, faults);
    QVERIFY(session.enterAndEnable());
    session.select(1);
    // Only the 0x06 bits are checked. The fault sets them to 0x02 for row 1, they stay across
    // polls, and register 0x31 shows the same 0x02.
    QCOMPARE(session.state() & 0x06, 0x02);
    QCOMPARE(session.state() & 0x06, 0x02);
    QCOMPARE(session.master.readRegister(0xD4, 0x31), 0x02);
    session.select(2);
    // Selecting another row clears both.
    QCOMPARE(session.state() & 0x06, 0);
    QCOMPARE(session.master.readRegister(0xD4, 0x31), 0x00);
}

void TestRegisterChipTest::goToSleepEndsTestMode()
{
    QFETCH(ChipCase, chip);
    Session session(chip);
    QVERIFY(session.enterAndEnable());
    session.select(2);
    session.master.sleep();
    // After sleep the chip answers nothing and ignores programming.
    QCOMPARE(session.state(), -1);
    QCOMPARE(session.master.read(0xE4, 0x3800), QByteArray());
    QCOMPARE(session.master.readRegister(0xF4, 0x33), -1);
    session.load(0, 0x00, 0x00);
    session.program();
    QCOMPARE(session.fileRow(0), 0x1234u);

    // Renewed test mode: the row selected before is still loaded.
    QVERIFY(session.enterAndEnable());
    QCOMPARE(session.master.readRegister(0xF4, 0x33), 0xEF);
    QCOMPARE(session.master.readRegister(0xC4, 0x34), 0xBE);
}

void TestRegisterChipTest::foreignFramesAreIgnored_data()
{
    QTest::addColumn<ChipCase>("chip");
    QTest::addColumn<quint8>("pid");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("otherChecksum");
    const QByteArray stateRead = RegisterMaster::command(0xF4, 0x3F00);
    QByteArray badCheckByte = stateRead;
    // Byte 3 is overwritten with 0x06 for the wrong-check-byte row; the rest of the state-read
    // frame is unchanged.
    badCheckByte[3] = 0x06;
    // Each model gets five frames that must go unanswered: the other alternator's rx, the other
    // checksum model, a spoiled byte, command byte 0xD4 with the state word, and the frame cut to
    // three bytes.
    for (const ChipCase &chip : { kvr2730(1), kvr2745(1), kvr2745(2), kvr2760(1), kvr2760(2) }) {
        const QString name = QStringLiteral("%1 alternator %2: ").arg(chip.name).arg(chip.alternator);
        // newRow takes a char pointer. The temporary QByteArray returned here lives until the end
        // of each newRow statement.
        const auto row = [&name](const char *what) { return (name + QLatin1String(what)).toLatin1(); };
        QTest::newRow(row("other alternator").constData()) << chip << chip.otherRx << stateRead << false;
        QTest::newRow(row("other checksum model").constData()) << chip << chip.rx << stateRead << true;
        QTest::newRow(row("wrong check byte").constData()) << chip << chip.rx << badCheckByte << false;
        QTest::newRow(row("command byte of another register").constData())
            << chip << chip.rx << RegisterMaster::command(0xD4, 0x3F00) << false;
        QTest::newRow(row("three data bytes").constData()) << chip << chip.rx << stateRead.left(3) << false;
    }
}

void TestRegisterChipTest::foreignFramesAreIgnored()
{
    QFETCH(ChipCase, chip);
    QFETCH(quint8, pid);
    QFETCH(QByteArray, data);
    QFETCH(bool, otherChecksum);
    Session session(chip);
    QVERIFY(session.enterAndEnable());
    // The checksum model this chip does not use.
    const LinBusFrame::Checksum other = chip.checksum == LinBusFrame::Classic ? LinBusFrame::Enhanced
                                                                              : LinBusFrame::Classic;
    session.master.publish(pid, data, otherChecksum ? other : chip.checksum);
    // Nothing to fetch on the chip's own tx means the frame got no answer, and the state is still
    // ready.
    QCOMPARE(session.master.fetch(chip.tx), QByteArray());
    QCOMPARE(session.state() & 0x0F, 0);
}

void TestRegisterChipTest::answersOnlyItsOwnHeader()
{
    QFETCH(ChipCase, chip);
    Session session(chip);
    QVERIFY(session.enterAndEnable());
    // A state read written without fetching, so its answer is left pending.
    session.master.write(0xF4, 0x3F00);
    // The other alternator's header gets nothing and leaves the pending answer in place.
    QCOMPARE(session.master.fetch(chip.otherTx), QByteArray());
    QCOMPARE(session.master.fetch(chip.tx).size(), 4);
    // The answer is gone once fetched.
    QCOMPARE(session.master.fetch(chip.tx), QByteArray());   // one answer per read
}

VOLTARIS_TEST_GUILESS_MAIN("testregisterchip", TestRegisterChipTest)
#include "tst_testregisterchip.moc"
