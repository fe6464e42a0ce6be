/*
 * End-to-end tests of voltaris-cli against the adapter emulator running as a separate process.
 * Each test starts EmulatorProcess with a chip's start image and optional failure rules, and runs
 * the program through ConsoleProcess with the emulator's socket. It then checks the exit code
 * ending standard error, what was printed, and the rows the emulator last saved. Data rows come
 * per ConsoleChip entry through addChipRows, or from hand-built tables for exit codes, driver
 * failures, lost output and special files. frozenAdapter pauses the emulator mid-transfer between
 * start() and finish().
 */
#include "testregistry.h"
#include "chiprows.h"
#include "consolechip.h"
#include "consoleprocess.h"
#include "emulatorprocess.h"

#include <host/applicationidentity.h>
#include <interfaces/settings_keys.h>

#include <QtTest>

#include <sys/stat.h>

namespace {

// The one profile every chip runs over, used both as an option value and in expected listings.
const QString kProfile = QLatin1String(ConsoleChip::profile);
// The only channel the emulator offers; the channel listing must show exactly this line.
const QString kChannel = QStringLiteral("Teskar Board - TB000001");

QString listingLine(const QString &item, const QString &option)
{
    // The item fills both %1 places: ("B12", "--device-step=") gives "B12 (use
    // --device-step=\"B12\")".
    return QStringLiteral("%1 (use %2\"%1\")").arg(item, option);
}

// The chip's dump cut or lengthened to `rows` rows.
QList<quint32> dumpOfRows(const ConsoleChip &chip, int rows)
{
    // Example: a four-row dump asked for 5 rows gets one row 0x0101 added; asked for 3, it keeps
    // the first three.
    QList<quint32> values = chip.dump;
    while (values.size() < rows)
        values << 0x0101;
    // The loop pads and mid() cuts, so the result always has exactly rows items when rows is not
    // negative.
    return values.mid(0, rows);
}

// Starts the emulator playing the chip with its start image.
bool startChip(EmulatorProcess &emulator, const ConsoleChip &chip, const QStringList &faults = {})
{
    // faults are extra emulator options, such as "--err" and a rule.
    return emulator.startChip(chip.emulated, ChipRows::byAddress(chip.image), faults);
}

// The chip's rows in address order, as the emulator last saved them.
QList<quint32> imageRows(const EmulatorProcess &emulator)
{
    return emulator.image().values();
}

} // namespace

// Lets lostOutput keep the Output enum in a data column.
Q_DECLARE_METATYPE(ConsoleProcess::Output)

class TestCliEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deviceNames();
    void listings_data();
    void listings();
    void readDefaultTemplate_data();
    void readDefaultTemplate();
    void readCustomTemplate_data();
    void readCustomTemplate();
    void write_data();
    void write();
    void exitCodes_data();
    void exitCodes();
    void specialFilesRefused_data();
    void specialFilesRefused();
    void oneDriverFailure_data();
    void oneDriverFailure();
    void lostOutput_data();
    void lostOutput();
    void frozenAdapter_data();
    void frozenAdapter();
    void logPathAFifo();

private:
    void addChipRows();
};

void TestCliEndToEnd::addChipRows()
{
    QTest::addColumn<QString>("device");
    // One data row per chip, named by its device, so results are reported per chip.
    for (const ConsoleChip &entry : ConsoleChip::all())
        QTest::newRow(qPrintable(entry.device)) << entry.device;
}

void TestCliEndToEnd::initTestCase()
{
    applyApplicationIdentity();
    // Both programs must sit next to the test binary; a missing one fails here before any test
    // runs.
    for (const char *program : {"/voltaris-cli", "/voltaris-adapter-emulator"})
        QVERIFY(QFileInfo::exists(QCoreApplication::applicationDirPath() + QLatin1String(program)));
}

void TestCliEndToEnd::deviceNames()
{
    ConsoleProcess console;
    // An empty adapters string: the listing is run with no emulator.
    QVERIFY(console.run({"--get-device-names"}, QString()));

    QVERIFY(console.endsWithExitCode(0));
    QStringList lines = console.out.split('\n');
    QCOMPARE(lines.takeFirst(), QString("Device name(s):"));
    // Two empty items at the end: the listing ends with an empty line and the text with a line
    // end.
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.takeLast(), QString());
    lines.sort();     // the plug-in manager lists in no fixed order
    QStringList expected;
    for (const ConsoleChip &entry : ConsoleChip::all())
        expected << listingLine(entry.device, "--device=");
    QCOMPARE(lines, expected);
}

void TestCliEndToEnd::listings_data()
{
    addChipRows();
}

void TestCliEndToEnd::listings()
{
    QFETCH(QString, device);
    const ConsoleChip &tested = ConsoleChip::named(device);
    EmulatorProcess emulator;
    QVERIFY2(startChip(emulator, tested), qPrintable(emulator.failure()));
    const QString deviceOption = "--device=" + device;

    ConsoleProcess steps;
    QVERIFY(steps.run({"--get-device-steps", deviceOption}, emulator.socketPath()));
    QVERIFY(steps.endsWithExitCode(0));
    // Each listing is a header, one line per item and an empty line; every chip here has exactly
    // one step.
    QCOMPARE(steps.out, "Device design steps(s):\n" + listingLine(tested.step, "--device-step=") + "\n\n");

    ConsoleProcess profiles;
    QVERIFY(profiles.run({"--get-comm-profiles", deviceOption}, emulator.socketPath()));
    QVERIFY(profiles.endsWithExitCode(0));
    QCOMPARE(profiles.out, "Communication profile(s):\n" + listingLine(kProfile, "--comm-profile=") + "\n\n");

    ConsoleProcess channels;
    // Channels need the profile as well; without it the program ends with 1, as exitCodes checks.
    QVERIFY(channels.run({"--get-comm-channels", deviceOption, "--comm-profile=" + kProfile}, emulator.socketPath()));
    QVERIFY(channels.endsWithExitCode(0));
    QCOMPARE(channels.out, "Communication channel(s):\n" + listingLine(kChannel, "--comm-channel=") + "\n\n");
}

void TestCliEndToEnd::readDefaultTemplate_data()
{
    addChipRows();
}

// 24-bit rows print whole.
void TestCliEndToEnd::readDefaultTemplate()
{
    QFETCH(QString, device);
    const ConsoleChip &tested = ConsoleChip::named(device);
    EmulatorProcess emulator;
    QVERIFY2(startChip(emulator, tested), qPrintable(emulator.failure()));

    ConsoleProcess console;
    // quickRun() without --file is a read.
    QVERIFY(console.run(tested.quickRun(), emulator.socketPath()));

    QVERIFY(console.endsWithExitCode(0));
    // The start image formatted as the default template prints it.
    QCOMPARE(console.out, ConsoleChip::defaultReadOutput(tested.image));
}

void TestCliEndToEnd::readCustomTemplate_data()
{
    addChipRows();
}

void TestCliEndToEnd::readCustomTemplate()
{
    QFETCH(QString, device);
    const ConsoleChip &tested = ConsoleChip::named(device);
    EmulatorProcess emulator;
    QVERIFY2(startChip(emulator, tested), qPrintable(emulator.failure()));
    ConsoleProcess console;
    console.setSetting(SettingsKeys::QuickRun::group, SettingsKeys::QuickRun::eepromReadOutputFormat,
                       "rows: field04%%[%id%]=0x%value,16% %%field2%%[%id%]=%value,2%%%!");

    QVERIFY(console.run(tested.quickRun() << "--alternator-num=1", emulator.socketPath()));

    QVERIFY(console.endsWithExitCode(0));
    // Row 4 (index 3) must print in hex and row 2 (index 1) in binary: with rows 0x1a and 5, the
    // output is "rows: [04]=0x1a [2]=101!".
    const QString expected = QStringLiteral("rows: [04]=0x%1 [2]=%2!\n")
                                 .arg(QString::number(tested.image.at(3), 16), QString::number(tested.image.at(1), 2));
    // QString::number prints lower-case hex without leading zeros, so the program's output must
    // match that form.
    QCOMPARE(console.out, expected);
}

void TestCliEndToEnd::write_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("verify");
    for (const ConsoleChip &entry : ConsoleChip::all()) {
        // Each chip is written twice, without and with --eeprom-verify.
        QTest::addRow("%s", qPrintable(entry.device)) << entry.device << false;
        QTest::addRow("%s verified", qPrintable(entry.device)) << entry.device << true;
    }
}

void TestCliEndToEnd::write()
{
    QFETCH(QString, device);
    QFETCH(bool, verify);
    const ConsoleChip &tested = ConsoleChip::named(device);
    EmulatorProcess emulator;
    QVERIFY2(startChip(emulator, tested), qPrintable(emulator.failure()));
    ConsoleProcess console;
    // writeDump returns the path that --file takes.
    const QString dump = tested.writeDump(console.folder() + "/dump.csv", tested.dump);
    QStringList arguments = tested.quickRun() << "--file=" + dump;
    if (verify)
        arguments << "--eeprom-verify";

    QVERIFY(console.run(arguments, emulator.socketPath()));

    QVERIFY(console.endsWithExitCode(0));
    // A successful write prints nothing on standard output.
    QCOMPARE(console.out, QString());
    // The emulator's saved rows must afterwards be exactly the dump.
    QCOMPARE(imageRows(emulator), tested.dump);
}

void TestCliEndToEnd::exitCodes_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("emulatorFaults");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("dumpRows");          // < 0: no dump; 0: a dump file that does not exist
    QTest::addColumn<bool>("adapter");          // the emulator's socket is handed to the program
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("complaint");     // a line on standard error before the code

    const ConsoleChip &kvr2730 = ConsoleChip::named("KVR2730");
    const QStringList read = kvr2730.quickRun();
    const QStringList readKvr2745_2 = ConsoleChip::named("KVR2745-2").quickRun();
    const QStringList none;
    // Row names start with the expected code; an empty complaint means no message is checked.
    QTest::newRow("0 nothing requested") << "KVR2730" << none << none << -1 << true << 0 << "";
    QTest::newRow("1 design step missing")
        << "KVR2730" << none
        << QStringList{"--quickrun-eeprom", "--device=KVR2730", "--comm-profile=" + kProfile} << -1 << true << 1
        << "";
    QTest::newRow("1 design step in lower case") << "KVR2730" << none
                                                 << QStringList{"--quickrun-eeprom", "--device=KVR2730",
                                                                "--device-step=b12", "--comm-profile=" + kProfile}
                                                 << -1 << true << 1 << "";
    QTest::newRow("1 profile missing for channels") << "KVR2730" << none
                                                    << QStringList{"--get-comm-channels", "--device=KVR2730"} << -1
                                                    << true << 1 << "";
    // Only rows with a complaint check a message, and it must be the line right before the code.
    QTest::newRow("1 alternator not offered")
        << "KVR2730" << none << (QStringList(read) << "--alternator-num=3") << -1 << true << 1
        << "KVR2730 has no Alternator number \"3\" (choose one of: 1, 2)";
    QTest::newRow("1 LIN configuration not offered")
        << "KVR2745-2" << none << (QStringList(readKvr2745_2) << "--lin-config=A") << -1 << true << 1
        << "KVR2745-2 has no LIN configuration \"A\" (choose one of: VDAA, VDAB, OEM1, OEM2)";
    QTest::newRow("2 unknown device") << "KVR2730" << none
                                      << QStringList{"--quickrun-eeprom", "--device=KVR9999", "--device-step=B12",
                                                     "--comm-profile=" + kProfile}
                                      << -1 << true << 2 << "";
    QTest::newRow("2 unknown device for steps") << "KVR2730" << none
                                                << QStringList{"--get-device-steps", "--device=KVR9999"} << -1
                                                << true << 2 << "";
    // adapter false: the program gets a socket path in the run's folder where nothing listens.
    QTest::newRow("2 no adapter") << "KVR2730" << none << read << -1 << false << 2 << "";
    QTest::newRow("2 unknown channel") << "KVR2730" << none << (QStringList(read) << "--comm-channel=TB999999")
                                       << -1 << true << 2 << "";
    QTest::newRow("3 design step not the device's") << "KVR2730" << none
                                                    << QStringList{"--quickrun-eeprom", "--device=KVR2730",
                                                                   "--device-step=Z99", "--comm-profile=" + kProfile}
                                                    << -1 << true << 3 << "";
    // 3 and 5 rows are one short and one too many, so this chip's dump has four rows.
    QTest::newRow("4 dump with a row missing") << "KVR2730" << none << read << 3 << true << 4 << "";
    QTest::newRow("4 dump with a row too many") << "KVR2730" << none << read << 5 << true << 4 << "";
    QTest::newRow("4 dump of another chip") << "KVR2745-2" << none << readKvr2745_2 << 4 << true << 4 << "";
    // dumpRows 0 makes exitCodes pass a path to a file that is never made.
    QTest::newRow("4 dump file missing") << "KVR2730" << none << read << 0 << true << 4 << "";
    QTest::newRow("4 LIN sequence file missing")
        << "KVR2730" << none
        << QStringList{"--quickrun-lin", "--device=KVR2730", "--device-step=B12", "--comm-profile=" + kProfile,
                       "--file=/nonexistent/sequence.txt"}
        << -1 << true << 4 << "";
    QTest::newRow("5 programming voltage too low") << "KVR2730" << QStringList{"--low-voltage-programming"} << read
                                                   << 4 << true << 5 << "";
    QTest::newRow("5 verification finds another value")
        << "KVR2730" << QStringList{"--wrong-readback", "1"} << (QStringList(read) << "--eeprom-verify") << 4 << true
        << 5 << "";
    // The same fault as the row above; without --eeprom-verify the wrong read-back is never looked
    // at, so the run ends with 0.
    QTest::newRow("0 wrong read-back unnoticed without verify")
        << "KVR2730" << QStringList{"--wrong-readback", "1"} << read << 4 << true << 0 << "";
    QTest::newRow("6 test mode refused") << "KVR2730" << QStringList{"--refuse-entry"} << read << -1 << true << 6
                                         << "";
    QTest::newRow("6 chip silent") << "KVR2730" << QStringList{"--silent"} << read << -1 << true << 6 << "";
    QTest::newRow("7 LIN sequence gives no batch row")
        << "KVR2730" << none
        << QStringList{"--quickrun-lin", "--device=KVR2730", "--device-step=B12", "--comm-profile=" + kProfile,
                       "--lin-sequence=3C01\\n3D00"}
        << -1 << true << 7 << "";
}

// Failed quick runs print nothing on standard output and, but for a failed
// write, leave the chip as it was.
void TestCliEndToEnd::exitCodes()
{
    QFETCH(QString, device);
    QFETCH(QStringList, emulatorFaults);
    QFETCH(QStringList, arguments);
    QFETCH(int, dumpRows);
    QFETCH(bool, adapter);
    QFETCH(int, code);
    QFETCH(QString, complaint);
    const ConsoleChip &tested = ConsoleChip::named(device);
    EmulatorProcess emulator;
    QVERIFY2(startChip(emulator, tested, emulatorFaults), qPrintable(emulator.failure()));
    ConsoleProcess console;
    // The folder exists, but missing.csv is never created.
    if (dumpRows == 0)
        arguments << "--file=" + console.folder() + "/missing.csv";
    if (dumpRows > 0) {
        const QString dump = tested.writeDump(console.folder() + "/dump.csv", dumpOfRows(tested, dumpRows));
        arguments << "--file=" + dump;
    }

    // With adapter false, nothing exists at the path, so connecting fails.
    QVERIFY(console.run(arguments, adapter ? emulator.socketPath() : console.folder() + "/no-adapter.sock"));

    QVERIFY(console.endsWithExitCode(code));
    if (!complaint.isEmpty())
        QVERIFY2(console.err.endsWith(complaint + QStringLiteral("\n%1\n").arg(code)), qPrintable(console.err));
    // Only quick runs promise empty standard output on failure; listings are not checked.
    if (code != 0 && arguments.first().startsWith("--quickrun"))
        QCOMPARE(console.out, QString());
    // A 5 may have written part of the chip, so its image is not compared; every other failed run
    // must leave the start image.
    if (code != 0 && code != 5)
        QCOMPARE(imageRows(emulator), tested.image);
}

// A file that is no regular file is refused at once, as an unreadable one is:
// a FIFO nobody writes to would otherwise block the program for ever, and a
// device node is no document either.
void TestCliEndToEnd::specialFilesRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");          // empty: a FIFO in the run's folder

    // A LIN run takes its sequence file from --file as well.
    const QStringList linRun{"--quickrun-lin", "--device=KVR2730", "--device-step=B12",
                             "--comm-profile=" + kProfile};
    QTest::newRow("dump file a FIFO") << ConsoleChip::named("KVR2730").quickRun() << "";
    QTest::newRow("LIN sequence file a FIFO") << linRun << "";
    // /dev/null exists but is a character device, not a regular file.
    QTest::newRow("LIN sequence file a device node") << linRun << "/dev/null";
}

void TestCliEndToEnd::specialFilesRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    const ConsoleChip &tested = ConsoleChip::named("KVR2730");
    EmulatorProcess emulator;
    QVERIFY2(startChip(emulator, tested), qPrintable(emulator.failure()));
    ConsoleProcess console;
    if (file.isEmpty()) {
        file = console.folder() + "/fifo.csv";
        // mkfifo returns 0 on success; nobody ever writes to this FIFO.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    }

    QVERIFY(console.run(arguments << "--file=" + file, emulator.socketPath()));

    // Refused with 4, the same code as for a missing file.
    QVERIFY(console.endsWithExitCode(4));
    QCOMPARE(console.out, QString());
    // Nothing reached the chip.
    QCOMPARE(imageRows(emulator), tested.image);
}

void TestCliEndToEnd::oneDriverFailure_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("failure");       // the emulator's --err rule
    QTest::addColumn<bool>("write");            // write the chip's dump, else read
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("logged");        // a log line names the failed row
    QTest::addColumn<QList<int>>("unwritten");  // rows that keep their start value

    // A rule "REQUEST=4@N" fails the N-th matching request with status 4.
    QTest::newRow("read: the frame that selects row 0 not sent")
        << "KVR2730" << "WRITE 55E9D4B20066=4@1" << false << 6
        << "EEPROM transfer failed at row 0: EEPROM address register error continuously occurred "
           "(Address Register: 0)"
        << QList<int>();
    // Failures the run recovers from: it still ends with 0 and prints the chip's values.
    QTest::newRow("read: an answer's read-back fails once") << "KVR2730" << "READ=4@2" << false << 0
                                                            << "" << QList<int>();
    QTest::newRow("read: a purge before an answer fails once") << "KVR2760" << "PURGE RX=4@8" << false
                                                               << 0 << "" << QList<int>();
    QTest::newRow("write: the address of row 1 not sent")
        << "KVR2760" << "WRITE 55E9D4B20166=4@1" << true << 5
        << "EEPROM write error (failed at row/byte: 1/0, 1/1)" << QList<int>{1};
    QTest::newRow("write: the command for row 2 not sent")
        << "KVR2745-2" << "WRITE 553C46000000E2040516=4@1" << true << 5
        << "EEPROM write error (failed at row/byte: 2/0, 2/1, 2/2)" << QList<int>{2};
}

// A driver failure on one request: the run either does no harm, or fails and
// says at which row, never reports a value it did not get.
void TestCliEndToEnd::oneDriverFailure()
{
    QFETCH(QString, device);
    QFETCH(QString, failure);
    QFETCH(bool, write);
    QFETCH(int, code);
    QFETCH(QString, logged);
    QFETCH(QList<int>, unwritten);
    const ConsoleChip &tested = ConsoleChip::named(device);
    EmulatorProcess emulator;
    // The rule goes to the emulator after "--err".
    QVERIFY2(startChip(emulator, tested, {"--err", failure}), qPrintable(emulator.failure()));
    ConsoleProcess console;
    // --log-console puts the log on standard output, where logged is looked for.
    QStringList arguments = tested.quickRun() << "--log-console";
    if (write)
        arguments << "--file=" + tested.writeDump(console.folder() + "/dump.csv", tested.dump);

    QVERIFY(console.run(arguments, emulator.socketPath()));

    QVERIFY(console.endsWithExitCode(code));
    // Proves the failure was really injected: the emulator traced its error reply.
    QVERIFY(emulator.trace().contains("< ERR 4"));
    if (!logged.isEmpty())
        QVERIFY2(console.out.contains(logged), qPrintable(console.out));
    // After a recovered read, the default output must still appear among the log lines.
    if (!write && code == 0)
        QVERIFY2(console.out.contains(ConsoleChip::defaultReadOutput(tested.image)), qPrintable(console.out));
    // Example: for KVR2760 with row 1 unwritten, expected is the dump with row 1 taken from the
    // start image.
    QList<quint32> expected = write ? tested.dump : tested.image;
    for (const int row : unwritten)
        expected[row] = tested.image.at(row);
    QCOMPARE(imageRows(emulator), expected);
}

void TestCliEndToEnd::lostOutput_data()
{
    QTest::addColumn<ConsoleProcess::Output>("output");
    QTest::addColumn<bool>("listing");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("complaint");     // before the code on standard error

    // A read whose values cannot be written ends with 6, and the complaint carries the system's
    // error text.
    QTest::newRow("read, full device") << ConsoleProcess::Output::FullDevice << false << 6
        << "Error writing the EEPROM values to standard output: No space left on device";
    QTest::newRow("read, closed stream") << ConsoleProcess::Output::Closed << false << 6
        << "Error writing the EEPROM values to standard output: Bad file descriptor";
    // A listing whose output is lost still ends with 0.
    QTest::newRow("listing, full device") << ConsoleProcess::Output::FullDevice << true << 0 << "";
}

// Read values that cannot be written whole end the run as a failed read does,
// with the exit-code line still written; a listing keeps its code.
void TestCliEndToEnd::lostOutput()
{
    QFETCH(ConsoleProcess::Output, output);
    QFETCH(bool, listing);
    QFETCH(int, code);
    QFETCH(QString, complaint);
    const ConsoleChip &tested = ConsoleChip::named("KVR2730");
    EmulatorProcess emulator;
    QVERIFY2(startChip(emulator, tested), qPrintable(emulator.failure()));
    ConsoleProcess console;
    console.setOutput(output);

    // A device-name listing, or the chip's read.
    QVERIFY(console.run(listing ? QStringList{"--get-device-names"} : tested.quickRun(), emulator.socketPath()));

    QVERIFY(console.endsWithExitCode(code));
    if (!complaint.isEmpty())
        QVERIFY2(console.err.endsWith(complaint + QStringLiteral("\n%1\n").arg(code)), qPrintable(console.err));
}

void TestCliEndToEnd::frozenAdapter_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("code");
    QTest::newRow("read") << false << 6;
    QTest::newRow("verified write") << true << 5;
}

// An emulator stopped in the middle of a transfer (not ended: its socket stays
// open) ends the run soon after its first missed reply, instead of every
// later request waiting out its time.
void TestCliEndToEnd::frozenAdapter()
{
    QFETCH(bool, write);
    QFETCH(int, code);
    const ConsoleChip &tested = ConsoleChip::named("KVR2730");
    EmulatorProcess emulator;
    QVERIFY2(startChip(emulator, tested), qPrintable(emulator.failure()));
    ConsoleProcess console;
    QStringList arguments = tested.quickRun();
    if (write)
        arguments << "--eeprom-verify" << "--file=" + tested.writeDump(console.folder() + "/dump.csv", tested.dump);

    // start() returns at once, so the test can watch the emulator while the program runs.
    QVERIFY(console.start(arguments, emulator.socketPath()));
    // Past opening the adapter and entering test mode: rows are moving.
    QTRY_VERIFY_WITH_TIMEOUT(emulator.requests().size() >= 60, 30000);
    // The emulator stops replying while its socket stays open.
    emulator.pause();
    QElapsedTimer frozen;
    frozen.start();
    // The timer runs from the pause until the program has ended.
    QVERIFY(console.finish());
    const qint64 took = frozen.elapsed();
    // Resumed only after the program has ended.
    emulator.resume();

    QVERIFY(console.endsWithExitCode(code));
    QCOMPARE(console.out, QString());
    // One request's reply time (5 s), and far less than a retry of every request.
    QVERIFY2(took < 9000, qPrintable(QString::number(took)));
}

// A FIFO at the stored log path would block the program in its open: the log
// falls back to the default path, as for a path that cannot be opened.
void TestCliEndToEnd::logPathAFifo()
{
    ConsoleProcess console;
    const QString fifo = console.folder() + "/voltaris.log";
    // 0600: readable and writable by the owner only.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Stored in the child's settings as its log path.
    console.setSetting(SettingsKeys::Log::group, SettingsKeys::Log::debuglogFilepath, fifo);

    // --log-file asks for a file log; with the FIFO refused, it goes to the default path.
    QVERIFY(console.run({"--get-device-names", "--log-file"}, QString()));

    QVERIFY(console.endsWithExitCode(0));
    QVERIFY(console.out.startsWith("Device name(s):\n"));
    // The default log lies under the data folder that ConsoleProcess gives the child in its home.
    const QString defaultLog = console.folder() + "/data/Halvane Technologies AG/Voltaris/voltaris-cli.log";
    // The message is matched word for word, including the quotes and spaces around the FIFO's
    // path.
    QVERIFY2(console.err.contains(QStringLiteral("Error opening log file ' \"%1\" '. Default file (%2) path will be used.")
                                      .arg(fifo, defaultLog)),
             qPrintable(console.err));
    QFile log(defaultLog);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Proves the log was really written to the default file.
    QVERIFY(log.readAll().contains("PluginManager>"));
}

VOLTARIS_TEST_GUILESS_MAIN("e2e", TestCliEndToEnd)
#include "tst_e2e.moc"
