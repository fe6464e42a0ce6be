// The KVR2745_2's EEPROM access against the adapter emulator's chip model,
// through the USB-LIN profile: every diagnostic frame as it went on the bus.
#include "testregistry.h"
#include "emulatedchip.h"
#include "isolatedsettings.h"
#include "logcapture.h"

#include <QtTest>

namespace {

const QString chip = QStringLiteral("KVR2745_2");

// The eight 18-bit rows of the chip.
const QMap<int, uint32_t> rows {{0, 0x00000}, {1, 0x11111}, {2, 0x22222}, {3, 0x2ABCD},
                                {4, 0x00000}, {5, 0x00000}, {6, 0x00000}, {7, 0x00000}};

// Master requests as the emulator traces them, NAD 0x46, classic checksum.
const QString entry1 = QStringLiteral("frame 3C data 460000008EA5A516 checksum C9 classic");
const QString entry2 = QStringLiteral("frame 3C data 46000000AF5A5A16 checksum 3F classic");
const QString readCheckRow = QStringLiteral("frame 3C data 460000008E000006 checksum 25 classic");
const QString readRow3 = QStringLiteral("frame 3C data 4600000083000006 checksum 30 classic");
// Only bits 0-17 of 0xFFFFFF go out: the middle bytes are FFFF, and bits 16 and 17 make the
// command byte 0x80 | 0x60 | 5, that is E5.
const QString writeRow5 = QStringLiteral("frame 3C data 46000000E5FFFF16 checksum BD classic");
const QString exitCommand = QStringLiteral("frame 3C data 4600000090000006 checksum 23 classic");
// The trace of a fetched slave frame starts with this text, followed by the response bytes.
const QString answerHeader = QStringLiteral("header 7D response ");

} // namespace

class EmulatedDiagnosticChipTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function, so every test starts from cleared settings.
    void init();
    void entryAndExit();
    void entryRefused_data();
    void entryRefused();
    void readRow();
    void writeRow();
    void secondAlternatorUsesNodeAddress47();
    void retriesOnSilence_data();
    void retriesOnSilence();
    void silentChipFailsTheWrite();
    void neverReadyFailsTheWrite();
    void lowVoltageFailsTheWrite();

private:
    IsolatedSettings settings_;
};

void EmulatedDiagnosticChipTest::init()
{
    settings_.clear();
}

void EmulatedDiagnosticChipTest::entryAndExit()
{
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, rows));

    QVERIFY(emulated.enter());
    QCOMPARE(emulated.code, EEPROM::programming_mode_entered);
    const QStringList bus = emulated.bus();
    // The emulator records two go-to-sleep frames, the entry pair and the check read, then exactly
    // one response from NAD 46.
    QCOMPARE(bus.mid(0, 5), (QStringList {"go-to-sleep", "go-to-sleep", entry1, entry2, readCheckRow}));
    QCOMPARE(bus.size(), 6);
    QVERIFY2(bus.at(5).startsWith(answerHeader + "46"), qPrintable(bus.at(5)));

    // mark starts a fresh record, so bus() and commands() afterwards show only the later frames.
    emulated.mark();
    QVERIFY(emulated.eeprom().exit_programming_mode(emulated.code, emulated.err));
    QCOMPARE(emulated.code, EEPROM::programming_mode_left);
    QCOMPARE(emulated.bus(), (QStringList {exitCommand, "go-to-sleep"}));

    // Out of test mode the chip no longer answers row reads.
    emulated.eeprom().read_row(3, emulated.err);
    // err 1 is also what a silent read gives in the scripted tests.
    QCOMPARE(emulated.err, 1L);
}

void EmulatedDiagnosticChipTest::entryRefused_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");
    QTest::addColumn<long>("err");

    QTest::newRow("refused") << "--refuse-entry" << int(EEPROM::programming_mode_failed) << 1L;
    QTest::newRow("low voltage") << "--low-voltage-entry" << int(EEPROM::low_voltage) << 5L;
}

// err is compared only for low voltage, where it must be 5; a refused entry is checked by its code
// alone.
void EmulatedDiagnosticChipTest::entryRefused()
{
    QFETCH(QString, fault);
    QFETCH(int, code);
    QFETCH(long, err);
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, rows, {fault}));

    QVERIFY(!emulated.enter());
    QCOMPARE(int(emulated.code), code);
    if (code == EEPROM::low_voltage)
        QCOMPARE(emulated.err, err);
}

void EmulatedDiagnosticChipTest::readRow()
{
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, rows));
    QVERIFY(emulated.enter());

    emulated.mark();
    // Row 3 comes back as stored, 0x2ABCD, after one request and at least one fetched answer; the
    // number of fetches is left open.
    QCOMPARE(emulated.eeprom().read_row(3, emulated.err), 0x2ABCDu);
    QCOMPARE(emulated.err, 0L);
    const QStringList bus = emulated.bus();
    QCOMPARE(bus.value(0), readRow3);
    QVERIFY(bus.size() >= 2);
    for (const QString &answer : bus.mid(1))
        QVERIFY2(answer.startsWith(answerHeader), qPrintable(answer));
}

void EmulatedDiagnosticChipTest::writeRow()
{
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, rows));
    QVERIFY(emulated.enter());

    emulated.mark();
    // 0xFFFFFF is cut to 18 bits, so row 5 reads back and is stored as 0x3FFFF while row 3 keeps
    // its value.
    QVERIFY(emulated.eeprom().write_row(5, 0xFFFFFF, emulated.err));
    QCOMPARE(emulated.err, 0L);
    // commands() lists only the master frames, so its first entry after mark is the write command
    // itself.
    QCOMPARE(emulated.commands().value(0), writeRow5);
    QCOMPARE(emulated.eeprom().read_row(5, emulated.err), 0x3FFFFu);
    QVERIFY(emulated.eeprom().exit_programming_mode(emulated.code, emulated.err));
    QCOMPARE(emulated.image().value(5), 0x3FFFFu);
    QCOMPARE(emulated.image().value(3), 0x2ABCDu);
}

void EmulatedDiagnosticChipTest::secondAlternatorUsesNodeAddress47()
{
    EmulatedChip second;
    QVERIFY(second.start(chip, rows, {}, 1));
    QVERIFY(second.enter());
    // Chip index 1 answers on NAD 0x47; each entry frame carries 47, and its classic checksum is
    // one lower than with 46.
    QCOMPARE(second.bus().mid(2, 3),
             (QStringList {"frame 3C data 470000008EA5A516 checksum C8 classic",
                           "frame 3C data 47000000AF5A5A16 checksum 3E classic",
                           "frame 3C data 470000008E000006 checksum 24 classic"}));
    QCOMPARE(second.eeprom().read_row(3, second.err), 0x2ABCDu);

    EmulatedChip wrongNad;
    QVERIFY(wrongNad.start(chip, rows, {}, 1));
    // Forcing NAD 0x46 toward the chip at 0x47 leaves the check read unanswered, so entry fails.
    wrongNad.eeprom().set_frame_ids(0x6A, 0xD6, 0, 0x46);
    QVERIFY(!wrongNad.enter());
    QCOMPARE(wrongNad.code, EEPROM::programming_mode_failed);
}

void EmulatedDiagnosticChipTest::retriesOnSilence_data()
{
    QTest::addColumn<QStringList>("fault");
    QTest::addColumn<int>("requests");
    QTest::addColumn<long>("err");

    // One dropped answer costs one extra check request. Three dropped answers use up the three
    // examined answers, so a fourth request goes out and entry fails with err 1, as with a silent
    // chip.
    QTest::newRow("one lost") << QStringList {"--drop-answers", "1"} << 2 << 0L;
    QTest::newRow("three lost") << QStringList {"--drop-answers", "3"} << 4 << 1L;
    QTest::newRow("silent") << QStringList {"--silent"} << 4 << 1L;
}

void EmulatedDiagnosticChipTest::retriesOnSilence()
{
    QFETCH(QStringList, fault);
    QFETCH(int, requests);
    QFETCH(long, err);
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, rows, fault));

    LogCapture log;
    QCOMPARE(emulated.enter(), err == 0);
    QCOMPARE(emulated.commands().count(readCheckRow), requests);
    QStringList retries;
    // There is one numbered debug line per failed examined answer, never more than three.
    for (int i = 1; i < requests && i <= 3; ++i)
        retries << QStringLiteral("debug: Response failure issue #%1 occured!").arg(i);
    QCOMPARE(log.lines().filter("Response failure"), retries);
    QCOMPARE(emulated.err, err);
}

void EmulatedDiagnosticChipTest::silentChipFailsTheWrite()
{
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, rows, {"--silent"}));

    // Without entering programming mode a silent chip never answers the write, which fails and
    // leaves row 0 at zero.
    QVERIFY(!emulated.eeprom().write_row(0, 0x123, emulated.err));
    QVERIFY(emulated.err != 0);
    QCOMPARE(emulated.image().value(0), 0u);
}

void EmulatedDiagnosticChipTest::neverReadyFailsTheWrite()
{
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, rows, {"--never-ready"}));
    QVERIFY(emulated.enter());

    emulated.mark();
    QVERIFY(!emulated.eeprom().write_row(5, 0x12345, emulated.err));
    QCOMPARE(emulated.err, 1L);
    // 0x12345 has bit 16 but not bit 17, so the command byte is 0x80 | 0x20 | 5, A5, and the
    // middle bytes are 2345. It goes out once.
    QCOMPARE(emulated.commands(),
             QStringList {"frame 3C data 46000000A5234516 checksum 95 classic"});
    // One fetch and 20 re-polls give 21 responses before err 1.
    QCOMPARE(emulated.count(answerHeader), 21);
}

void EmulatedDiagnosticChipTest::lowVoltageFailsTheWrite()
{
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, rows, {"--low-voltage-programming"}));
    QVERIFY(emulated.enter());

    QVERIFY(!emulated.eeprom().write_row(5, 0x12345, emulated.err));
    // Low voltage during the write fails it with err 5, and row 5 is still 0 after exit.
    QCOMPARE(emulated.err, 5L);
    QVERIFY(emulated.eeprom().exit_programming_mode(emulated.code, emulated.err));
    QCOMPARE(emulated.image().value(5), 0u);
}

VOLTARIS_TEST_GUILESS_MAIN("emulateddiagnostic", EmulatedDiagnosticChipTest)
#include "tst_emulateddiagnostic.moc"
