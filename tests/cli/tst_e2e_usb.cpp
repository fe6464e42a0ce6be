// The console program and the Ferrocomm plug-in through the whole real stack
// (libftdi backend, libftdi, libusb, usbfs) against the USB-level adapter
// model, started by voltaris-usb-emulator as anyone would run it by hand.
#include "testregistry.h"
#include "chipimage.h"
#include "chiprows.h"
#include "consolechip.h"
#include "consoleprocess.h"
#include "tracefile.h"

#include <host/applicationidentity.h>

#include <QtTest>

namespace {

// A test-register chip and the chip with diagnostic frames.
const QStringList kTested { "KVR2730", "KVR2745-2" };

QString imagePath(const ConsoleProcess &console)
{
    return console.folder() + "/image.txt";
}

QString tracePath(const ConsoleProcess &console)
{
    return console.folder() + "/trace.txt";
}

// The model's options for the chip with its start image and a trace in the
// console's folder.
QStringList chipOptions(const ConsoleProcess &console, const ConsoleChip &chip)
{
    ChipImage::write(imagePath(console), ChipRows::byAddress(chip.image));
    return { "--chip", chip.emulated, "--image", imagePath(console), "--trace", tracePath(console) };
}

QList<quint32> imageRows(const ConsoleProcess &console)
{
    return ChipImage::read(imagePath(console)).values();
}

// The trace lines that start with `prefix`, without it.
QStringList traced(const ConsoleProcess &console, const QString &prefix)
{
    return TraceFile(tracePath(console)).linesStartingWith(prefix);
}

} // namespace

class UsbConsoleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listsTheAdapterBySerialAndDescription();
    void read_data();
    void read();
    void frameAsTheChipSeesIt();
    void verifiedWrite_data();
    void verifiedWrite();
    void refusesAdapterWithForeignEeprom();
    void usbFailureDuringReadEndsInReadFailure_data();
    void usbFailureDuringReadEndsInReadFailure();
    void runnerRefusesUnusableOptions_data();
    void runnerRefusesUnusableOptions();
    void runnerHandsOverToTheProgram_data();
    void runnerHandsOverToTheProgram();

private:
    void addChipRows();
    int breakRateBeforeMiddleLoad() const;

    // The requests ("> " lines) of a clean KVR2730 read and its transfers of
    // each kind.
    QStringList cleanRequests_;
    int bulkOuts_ = 0;
    int bulkIns_ = 0;
};

void UsbConsoleTest::addChipRows()
{
    QTest::addColumn<QString>("device");
    for (const QString &device : kTested)
        QTest::newRow(qPrintable(device)) << device;
}

// A clean read gives the transfer counts that the failure cases aim into.
void UsbConsoleTest::initTestCase()
{
    applyApplicationIdentity();
    ConsoleProcess console;
    const ConsoleChip &tested = ConsoleChip::named("KVR2730");
    QVERIFY(console.runOverUsb(chipOptions(console, tested), tested.quickRun()));
    QVERIFY(console.endsWithExitCode(0));
    cleanRequests_ = traced(console, "> ");
    bulkOuts_ = cleanRequests_.filter(QRegularExpression("^OUT ")).size();
    bulkIns_ = traced(console, "< IN ").size();
    QVERIFY(bulkOuts_ > 0 && bulkIns_ > 0);
}

// The position among the control requests of the break's bit rate before the
// middle one of the commands that load a row into the chip's data registers
// (register 30 written with 81).
int UsbConsoleTest::breakRateBeforeMiddleLoad() const
{
    const QStringList loads = cleanRequests_.filter(QRegularExpression("^OUT 55E9C4B081"));
    const int load = cleanRequests_.indexOf(loads.value(loads.size() / 2));
    const int breakRate = cleanRequests_.lastIndexOf(QRegularExpression("^CONTROL 40 03 40E1 .*"), load);
    return cleanRequests_.mid(0, breakRate + 1).filter(QRegularExpression("^CONTROL ")).size();
}

void UsbConsoleTest::listsTheAdapterBySerialAndDescription()
{
    ConsoleProcess console;
    const QStringList options = chipOptions(console, ConsoleChip::named("KVR2730"))
        << "--serial" << "A5X00042" << "--description" << "Bench Adapter 7";

    const QString profile = QString::fromLatin1(ConsoleChip::profile);
    QVERIFY(console.runOverUsb(options, { "--get-comm-channels", "--device=KVR2730", "--comm-profile=" + profile }));

    QVERIFY(console.endsWithExitCode(0));
    QCOMPARE(console.out, QString("Communication channel(s):\nBench Adapter 7 - A5X00042 "
                                  "(use --comm-channel=\"Bench Adapter 7 - A5X00042\")\n\n"));
}

void UsbConsoleTest::read_data()
{
    addChipRows();
}

void UsbConsoleTest::read()
{
    QFETCH(QString, device);
    const ConsoleChip &tested = ConsoleChip::named(device);
    ConsoleProcess console;

    QVERIFY(console.runOverUsb(chipOptions(console, tested), tested.quickRun()));

    QVERIFY(console.endsWithExitCode(0));
    QCOMPARE(console.out, ConsoleChip::defaultReadOutput(tested.image));
    // Opening sets the latency timer of 1 ms, once; the rest is frames.
    QCOMPARE(traced(console, "> CONTROL ").filter(" 09 ").size(), 1);
    QVERIFY(traced(console, "> CONTROL ").contains("40 09 0001 0001 0000 latency timer 1 ms"));
}

// Each frame: both buffers purged, the zero byte at 9/13 of 19200 bit/s (the
// exact divisor libftdi asks for 13293 bit/s), both purged again, back to
// 19200 bit/s, and the frame.
void UsbConsoleTest::frameAsTheChipSeesIt()
{
    const ConsoleChip &tested = ConsoleChip::named("KVR2730");
    ConsoleProcess console;
    QVERIFY(console.runOverUsb(chipOptions(console, tested), tested.quickRun()));
    QVERIFY(console.endsWithExitCode(0));
    const QStringList requests = traced(console, "> ");
    const int frame = requests.indexOf(QRegularExpression("OUT 55E9.*"));
    QVERIFY(frame >= 8);

    const QStringList expected {
        "CONTROL 40 03 809C 0000 0000 baud rate 19200",
        "CONTROL 40 00 0001 0001 0000 purge TX",
        "CONTROL 40 00 0002 0001 0000 purge RX",
        "CONTROL 40 03 40E1 0001 0000 baud rate 13296",
        "OUT 00",
        "CONTROL 40 00 0001 0001 0000 purge TX",
        "CONTROL 40 00 0002 0001 0000 purge RX",
        "CONTROL 40 03 809C 0000 0000 baud rate 19200",
    };
    QCOMPARE(requests.mid(frame - 8, 8), expected);
    const QStringList baudRates = traced(console, "> CONTROL 40 03 ");
    QCOMPARE(QSet<QString>(baudRates.begin() + 1, baudRates.end()),
             QSet<QString>({ "809C 0000 0000 baud rate 19200", "40E1 0001 0000 baud rate 13296" }));
    QCOMPARE(traced(console, "= break by slow zero byte").size(), traced(console, "> OUT 00").size());
}

void UsbConsoleTest::verifiedWrite_data()
{
    addChipRows();
}

void UsbConsoleTest::verifiedWrite()
{
    QFETCH(QString, device);
    const ConsoleChip &tested = ConsoleChip::named(device);
    ConsoleProcess console;
    const QString dump = tested.writeDump(console.folder() + "/dump.csv", tested.dump);

    QVERIFY(console.runOverUsb(chipOptions(console, tested),
                               tested.quickRun() << "--file=" + dump << "--eeprom-verify"));

    QVERIFY(console.endsWithExitCode(0));
    QCOMPARE(console.out, QString());
    QCOMPARE(imageRows(console), tested.dump);
}

// As with the socket emulator: the EEPROM's ids decide, not the descriptor's.
void UsbConsoleTest::refusesAdapterWithForeignEeprom()
{
    const ConsoleChip &tested = ConsoleChip::named("KVR2730");
    ConsoleProcess console;

    QVERIFY(console.runOverUsb(chipOptions(console, tested) << "--eeprom-id" << "0403:6015", tested.quickRun()));

    QVERIFY(console.endsWithExitCode(2));
    QVERIFY2(console.err.contains("<connect> Communication channel details - ChipType: 5 | Vendor ID: 0x403 | "
                                  "Product ID: 0x6015\n<connect> Applied communication channel does not fulfill "
                                  "requirements.\n"),
             qPrintable(console.err));
    QCOMPARE(console.out, QString());
    QCOMPARE(traced(console, "> OUT "), QStringList());
    QCOMPARE(imageRows(console), tested.image);
}

void UsbConsoleTest::usbFailureDuringReadEndsInReadFailure_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");
    // The frame that loads a row into the chip's data registers is sent once:
    // without its break it never reaches the chip, and the row fails.
    QTest::newRow("break rate stalls before a load")
        << QStringLiteral("control=stall@%1").arg(breakRateBeforeMiddleLoad()) << 6;
    // Reads are asked again: a lost request or answer costs one attempt.
    QTest::newRow("bulk OUT error") << QStringLiteral("bulk-out=io@%1").arg(bulkOuts_ / 2) << 0;
    QTest::newRow("bulk IN error") << QStringLiteral("bulk-in=io@%1").arg(bulkIns_ / 2) << 0;
    QTest::newRow("short bulk IN") << QStringLiteral("bulk-in=short@%1").arg(bulkIns_ / 2) << 0;
    QTest::newRow("device gone") << QStringLiteral("bulk-in=vanish@%1").arg(bulkIns_ / 2) << 6;
}

// One USB failure half-way through a read: the read either does no harm and
// prints the chip's values, or ends in exit code 6 and prints nothing; it never
// prints a value the chip did not give.
void UsbConsoleTest::usbFailureDuringReadEndsInReadFailure()
{
    QFETCH(QString, fault);
    QFETCH(int, code);
    const ConsoleChip &tested = ConsoleChip::named("KVR2730");
    ConsoleProcess console;

    QVERIFY(console.runOverUsb(chipOptions(console, tested) << "--usb-fault" << fault, tested.quickRun()));

    QVERIFY(console.endsWithExitCode(code));
    QCOMPARE(console.out, code == 0 ? ConsoleChip::defaultReadOutput(tested.image) : QString());
}

void UsbConsoleTest::runnerRefusesUnusableOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("complaint");
    const QString program = QCoreApplication::applicationDirPath() + "/voltaris-cli";
    QTest::newRow("no program") << QStringList { "--chip", "KVR2730" } << 125 << "no program to run";
    QTest::newRow("fault of an unknown kind") << QStringList { "--usb-fault", "iso=stall@1", "--", program } << 125
                                              << "--usb-fault wants KIND=EFFECT@N";
    QTest::newRow("short control transfer") << QStringList { "--usb-fault", "control=short@1", "--", program } << 125
                                            << "--usb-fault wants KIND=EFFECT@N";
    QTest::newRow("strings too long for the EEPROM")
        << QStringList { "--description", QString(60, 'D'), "--", program } << 125 << "do not fit";
    QTest::newRow("program missing") << QStringList { "--", "/nonexistent/program" } << 127 << "cannot run";
}

void UsbConsoleTest::runnerRefusesUnusableOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, complaint);
    QProcess runner;

    runner.start(QCoreApplication::applicationDirPath() + "/voltaris-usb-emulator", arguments);

    QVERIFY(runner.waitForFinished(30000));
    QCOMPARE(runner.exitCode(), code);
    const QString said = QString::fromUtf8(runner.readAllStandardError());
    QVERIFY2(said.startsWith("voltaris-usb-emulator: ") && said.contains(complaint), qPrintable(said));
}

void UsbConsoleTest::runnerHandsOverToTheProgram_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::newRow("exit code") << "exit 3" << QStringList() << 3;
    QTest::newRow("signal") << "kill -TERM $$" << QStringList() << 128 + 15;
    QTest::newRow("arguments after -- untouched") << "test \"$1\" = --script" << QStringList { "--script" } << 0;
    QTest::newRow("real adapters, no emulator sockets") << "test -z \"${VOLTARIS_ADAPTER_EMULATOR+set}\""
                                                         << QStringList() << 0;
    QTest::newRow("preload library") << "case \"$LD_PRELOAD\" in *libumockdev-preload*) ;; *) exit 1;; esac"
                                     << QStringList() << 0;
}

void UsbConsoleTest::runnerHandsOverToTheProgram()
{
    QFETCH(QString, script);
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QProcess runner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VOLTARIS_ADAPTER_EMULATOR", "/nonexistent/adapter.sock");
    runner.setProcessEnvironment(environment);

    runner.start(QCoreApplication::applicationDirPath() + "/voltaris-usb-emulator",
                 QStringList { "--", "/bin/sh", "-c", script, "sh" } + arguments);

    QVERIFY(runner.waitForFinished(30000));
    QCOMPARE(runner.exitCode(), code);
}

VOLTARIS_TEST_GUILESS_MAIN("e2e_usb", UsbConsoleTest)
#include "tst_e2e_usb.moc"
