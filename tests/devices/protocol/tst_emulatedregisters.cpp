// The EEPROM access classes against the adapter emulator's chip models,
// through the USB-LIN profile: every frame as it went on the emulated bus.
#include "testregistry.h"
#include "emulatedchip.h"
#include "isolatedsettings.h"
#include "logcapture.h"
#include "wire.h"

#include <QtTest>

using namespace Wire;

namespace {

// Each data-driven test here runs once for every one of these chips; KVR2760 differs from the
// others in entry, selection, limits and status handling.
const QStringList registerChips {"KVR2730", "KVR2745", "KVR2760"};

bool isKvr2760(const QString &chip)
{
    return chip == QLatin1String("KVR2760");
}

// Answers a register read examines: 5, or 3 on KVR2760.
int attemptLimit(const QString &chip)
{
    return isKvr2760(chip) ? 3 : 5;
}

// The four rows of a test-register chip.
const QMap<int, uint32_t> registerRows {{0, 0x0080}, {1, 0x5678}, {2, 0x0000}, {3, 0xA55A}};

} // namespace

class EmulatedRegisterChipTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void entryAndExit_data();
    void entryAndExit();
    void entryRefused_data();
    void entryRefused();
    void selectAndRead_data();
    void selectAndRead();
    void wholeRowWrite_data();
    void wholeRowWrite();
    void singleByteWrite_data();
    void singleByteWrite();
    void programmingFaults_data();
    void programmingFaults();
    void retriesOnSilence_data();
    void retriesOnSilence();
    void kvr2760WrongAddressReadBack();
    void kvr2760StatusFault();

private:
    // Fills a single chip column with one row per register chip, each named after its chip.
    static void addChips();

    IsolatedSettings settings_;
};

void EmulatedRegisterChipTest::init()
{
    settings_.clear();
}

void EmulatedRegisterChipTest::addChips()
{
    QTest::addColumn<QString>("chip");
    for (const QString &chip : registerChips)
        QTest::newRow(qPrintable(chip)) << chip;
}

void EmulatedRegisterChipTest::entryAndExit_data()
{
    addChips();
}

void EmulatedRegisterChipTest::entryAndExit()
{
    QFETCH(QString, chip);
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, registerRows));

    QVERIFY(emulated.enter());
    QCOMPARE(emulated.code, EEPROM::programming_mode_entered);
    const QStringList frames = emulated.commands();
    // Wire's onBus gives each named frame as the chip puts it on the bus; entry starts with one
    // go-to-sleep, then the two entry frames and the entry check.
    QStringList expected {"go-to-sleep", onBus(chip, "entry 1"), onBus(chip, "entry 2"),
                          onBus(chip, "entry check")};
    QCOMPARE(frames.mid(0, 4), expected);
    // The last commands leave the chip in its resting state: one state frame on KVR2760, two on
    // the others.
    const QStringList resting = isKvr2760(chip)
        ? QStringList {onBus(chip, "state = 10")}
        : QStringList {onBus(chip, "state = 80"), onBus(chip, "state = 90")};
    QCOMPARE(frames.mid(frames.size() - resting.size()), resting);
    // The entry check's answer 38A5 appears exactly once, so entry needed no retry.
    QCOMPARE(emulated.bus().filter(header(chip) + " response 38A5").size(), 1);

    emulated.mark();
    QVERIFY(emulated.eeprom().exit_programming_mode(emulated.code, emulated.err));
    QCOMPARE(emulated.code, EEPROM::programming_mode_left);
    // On these chips exit sends only go-to-sleep.
    QCOMPARE(emulated.bus(), QStringList {"go-to-sleep"});

    // Out of test mode the registers no longer answer.
    emulated.eeprom().read_byte(0, emulated.err);
    QCOMPARE(emulated.err, 1L);
}

void EmulatedRegisterChipTest::entryRefused_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");

    for (const QString &chip : registerChips) {
        QTest::newRow(qPrintable(chip + " refuses")) << chip << "--refuse-entry"
                                                     << int(EEPROM::programming_mode_failed);
        // Only KVR2760 reports low voltage at entry; on the other chips it is a plain failed
        // entry.
        QTest::newRow(qPrintable(chip + " low voltage")) << chip << "--low-voltage-entry"
            << int(isKvr2760(chip) ? EEPROM::low_voltage : EEPROM::programming_mode_failed);
    }
}

void EmulatedRegisterChipTest::entryRefused()
{
    QFETCH(QString, chip);
    QFETCH(QString, fault);
    QFETCH(int, code);
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, registerRows, {fault}));

    QVERIFY(!emulated.enter());
    QCOMPARE(int(emulated.code), code);
}

void EmulatedRegisterChipTest::selectAndRead_data()
{
    addChips();
}

void EmulatedRegisterChipTest::selectAndRead()
{
    QFETCH(QString, chip);
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, registerRows));
    QVERIFY(emulated.enter());

    emulated.mark();
    QVERIFY(emulated.eeprom().select_address(1, emulated.err));
    // Selecting row 1 sends the select frame and a control frame; KVR2760 reads the address back
    // in between and uses control 89 instead of 81.
    const QStringList selected = isKvr2760(chip)
        ? QStringList {onBus(chip, "select 1"), onBus(chip, "address read-back"),
                       onBus(chip, "control 89")}
        : QStringList {onBus(chip, "select 1"), onBus(chip, "control 81")};
    QCOMPARE(emulated.commands(), selected);

    emulated.mark();
    // Row 1 is 0x5678, so byte 0 is the low byte 0x78 and byte 1 is 0x56; each read costs one
    // command and one response.
    QCOMPARE(emulated.eeprom().read_byte(0, emulated.err), uint8_t(0x78));
    QCOMPARE(emulated.err, 0L);
    QCOMPARE(emulated.eeprom().read_byte(1, emulated.err), uint8_t(0x56));
    QCOMPARE(emulated.commands(),
             (QStringList {onBus(chip, "read byte 0"), onBus(chip, "read byte 1")}));
    QCOMPARE(emulated.count(header(chip) + " response "), 2);

    QVERIFY(emulated.eeprom().check_status(emulated.code, emulated.err));
    QCOMPARE(emulated.code, EEPROM::status_ok);
}

void EmulatedRegisterChipTest::wholeRowWrite_data()
{
    addChips();
}

void EmulatedRegisterChipTest::wholeRowWrite()
{
    QFETCH(QString, chip);
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, registerRows));
    QVERIFY(emulated.enter());

    emulated.mark();
    QVERIFY(emulated.eeprom().prepare_write(2, emulated.err));
    QVERIFY(emulated.eeprom().write_word(0x1234, emulated.err));
    QVERIFY(emulated.eeprom().wait_ready(emulated.code, emulated.err));
    QCOMPARE(emulated.code, EEPROM::ready);
    const QStringList frames = emulated.commands();
    // write_word 0x1234 sends three byte frames, low byte first with a zero third byte, then
    // control 8C; the state frame starts wait_ready.
    QCOMPARE(frames.mid(0, 6),
             (QStringList {onBus(chip, "address 02"), onBus(chip, "byte 0 = 34"),
                           onBus(chip, "byte 1 = 12"), onBus(chip, "byte 2 = 00"),
                           onBus(chip, "control 8C"), onBus(chip, "state")}));

    // The new bytes read back through select_address and read_byte; after exit the image holds
    // 0x1234 in row 2, with row 1 untouched.
    QVERIFY(emulated.eeprom().select_address(2, emulated.err));
    QCOMPARE(emulated.eeprom().read_byte(0, emulated.err), uint8_t(0x34));
    QCOMPARE(emulated.eeprom().read_byte(1, emulated.err), uint8_t(0x12));
    QVERIFY(emulated.eeprom().exit_programming_mode(emulated.code, emulated.err));
    QCOMPARE(emulated.image().value(2), 0x1234u);
    QCOMPARE(emulated.image().value(1), 0x5678u);
}

void EmulatedRegisterChipTest::singleByteWrite_data()
{
    addChips();
}

void EmulatedRegisterChipTest::singleByteWrite()
{
    QFETCH(QString, chip);
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, registerRows));
    QVERIFY(emulated.enter());

    emulated.mark();
    QVERIFY(emulated.eeprom().prepare_write(3, emulated.err));
    QVERIFY(emulated.eeprom().write_byte(1, 0x77, emulated.err));
    QVERIFY(emulated.eeprom().wait_ready(emulated.code, emulated.err));
    QCOMPARE(emulated.commands().mid(0, 2),
             (QStringList {onBus(chip, "address 03"), onBus(chip, "byte 1 = 77")}));

    QVERIFY(emulated.eeprom().select_address(3, emulated.err));
    QCOMPARE(emulated.eeprom().read_byte(1, emulated.err), uint8_t(0x77));
    // Only byte 1 of row 3 (0xA55A) is written, so the image's upper byte becomes 0x77; the low
    // byte is not compared.
    QCOMPARE(emulated.image().value(3) >> 8, 0x77u);
}

void EmulatedRegisterChipTest::programmingFaults_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");

    for (const QString &chip : registerChips) {
        QTest::newRow(qPrintable(chip + " never ready")) << chip << "--never-ready"
                                                         << int(EEPROM::busy_timeout);
        QTest::newRow(qPrintable(chip + " low voltage")) << chip << "--low-voltage-programming"
                                                         << int(EEPROM::low_voltage);
    }
}

void EmulatedRegisterChipTest::programmingFaults()
{
    QFETCH(QString, chip);
    QFETCH(QString, fault);
    QFETCH(int, code);
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, registerRows, {fault}));
    QVERIFY(emulated.enter());

    QVERIFY(emulated.eeprom().prepare_write(3, emulated.err));
    QVERIFY(emulated.eeprom().write_word(0x4242, emulated.err));
    // Marking after write_word means the counted state frames come from wait_ready alone.
    emulated.mark();
    QVERIFY(!emulated.eeprom().wait_ready(emulated.code, emulated.err));
    QCOMPARE(int(emulated.code), code);
    const QStringList frames = emulated.commands();
    // A chip that never gets ready is polled 16 times before busy_timeout. Low voltage stops
    // sooner and ends on the resting-state frame.
    if (code == EEPROM::busy_timeout) {
        QCOMPARE(frames.count(onBus(chip, "state")), 16);
    } else {
        QVERIFY(frames.count(onBus(chip, "state")) < 16);
        QCOMPARE(frames.last(), onBus(chip, isKvr2760(chip) ? "state = 10" : "state = 90"));
    }
    // Either fault leaves row 3 at its old 0xA55A.
    QCOMPARE(emulated.image().value(3), 0xA55Au);
}

// The entry-check read meets the dropped answers: the read retries, numbering
// each retry, until an answer comes or the attempts are spent.
void EmulatedRegisterChipTest::retriesOnSilence_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<int>("dropped");

    for (const QString &chip : registerChips) {
        QTest::newRow(qPrintable(chip + ": two lost")) << chip << 2;
        QTest::newRow(qPrintable(chip + ": all examined lost")) << chip << attemptLimit(chip);
        QTest::newRow(qPrintable(chip + ": silent")) << chip << -1;
    }
}

void EmulatedRegisterChipTest::retriesOnSilence()
{
    QFETCH(QString, chip);
    QFETCH(int, dropped);
    EmulatedChip emulated;
    // A negative count stands for a chip that never answers; otherwise the emulator drops that
    // many answers.
    const QStringList fault = dropped < 0 ? QStringList {"--silent"}
                                          : QStringList {"--drop-answers", QString::number(dropped)};
    QVERIFY(emulated.start(chip, registerRows, fault));
    // Entry succeeds only with fewer drops than answers examined: on KVR2745, 2 drops pass on the
    // third check, while 5 drops fail.
    const bool answered = dropped >= 0 && dropped < attemptLimit(chip);

    LogCapture log;
    QCOMPARE(emulated.enter(), answered);
    // A failed entry still sends one check more than it examines; for KVR2760, 3 examined answers
    // mean 4 check frames.
    const int exchanges = answered ? dropped + 1 : attemptLimit(chip) + 1;
    QCOMPARE(emulated.commands().count(onBus(chip, "entry check")), exchanges);
    QStringList retries;
    // The expected failure lines run from #1 up to the examined count, and only that prefix of the
    // log is compared.
    for (int i = 1; i < exchanges && i <= attemptLimit(chip); ++i)
        retries << QStringLiteral("debug: Response failure issue #%1 occured!").arg(i);
    QCOMPARE(log.lines().filter("Response failure").mid(0, retries.size()), retries);
    if (!answered) {
        QCOMPARE(emulated.code, EEPROM::programming_mode_failed);
        QCOMPARE(emulated.err, 1L);
    }
}

void EmulatedRegisterChipTest::kvr2760WrongAddressReadBack()
{
    const QString chip = "KVR2760";
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, registerRows, {"--wrong-address", "1"}));
    QVERIFY(emulated.enter());

    emulated.mark();
    QVERIFY(!emulated.eeprom().select_address(1, emulated.err));
    // With a wrong read-back for row 1, select_address reads the address back 16 times, per Wire's
    // times, and then fails; row 3 still selects afterwards.
    QCOMPARE(emulated.commands(),
             QStringList {onBus(chip, "select 1")} + times(16, onBus(chip, "address read-back")));
    QVERIFY(emulated.eeprom().select_address(3, emulated.err));
}

void EmulatedRegisterChipTest::kvr2760StatusFault()
{
    const QString chip = "KVR2760";
    EmulatedChip emulated;
    QVERIFY(emulated.start(chip, registerRows, {"--status-fault", "1"}));
    QVERIFY(emulated.enter());

    // With row 3 selected the status check passes; the fault shows only after row 1 is selected
    // and read.
    QVERIFY(emulated.eeprom().select_address(3, emulated.err));
    QVERIFY(emulated.eeprom().check_status(emulated.code, emulated.err));
    QVERIFY(emulated.eeprom().select_address(1, emulated.err));
    emulated.eeprom().read_byte(0, emulated.err);
    emulated.mark();
    QVERIFY(!emulated.eeprom().check_status(emulated.code, emulated.err));
    QCOMPARE(emulated.code, EEPROM::programming_error);
    // The failing check costs four state frames before it reports programming_error.
    QCOMPARE(emulated.commands(), times(4, onBus(chip, "state")));
}

VOLTARIS_TEST_GUILESS_MAIN("emulatedregisters", EmulatedRegisterChipTest)
#include "tst_emulatedregisters.moc"
