// The chip options of the emulator's command line: which model they build,
// which faults they switch on, and what they refuse.
#include "testregistry.h"
#include "chips/chipslaveprovider.h"
#include "chips/diagnosticchip.h"
#include "chips/testregisterchip.h"
#include "emulatoroptions.h"
#include "registermaster.h"

#include <QtTest>

namespace {

// Compares all ten fault fields one by one; a field added to ChipFaults is checked by faultOptions
// only once it is added here too.
bool sameFaults(const ChipFaults &a, const ChipFaults &b)
{
    return a.refuseEntry == b.refuseEntry && a.lowVoltageAtEntry == b.lowVoltageAtEntry
           && a.lowVoltageWhileProgramming == b.lowVoltageWhileProgramming && a.neverReady == b.neverReady
           && a.silent == b.silent && a.dropAnswers == b.dropAnswers && a.dropAfter == b.dropAfter
           && a.wrongReadbackRow == b.wrongReadbackRow && a.wrongAddressRow == b.wrongAddressRow
           && a.statusFaultRow == b.statusFaultRow;
}

} // namespace

// Needed so that ChipFaults can be a column in QTest::addColumn and fetched with QFETCH.
Q_DECLARE_METATYPE(ChipFaults)

class ChipOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void faultOptions_data();
    void faultOptions();
    void unusableOptions_data();
    void unusableOptions();
    void buildsTheNamedChip_data();
    void buildsTheNamedChip();
    void chipStartsFromTheImageFile();

private:
    // Builds a full command line around the chip arguments, so each case lists only what it tests.
    EmulatorOptions::Outcome parse(const QStringList &chipArguments, EmulatorConfig &config, QString &error);

    // Lives as long as the test object and holds the socket path and the image paths; those image
    // files need not exist.
    QTemporaryDir dir_;
};

EmulatorOptions::Outcome ChipOptionsTest::parse(const QStringList &chipArguments, EmulatorConfig &config,
                                                QString &error)
{
    EmulatorOptions options;
    // The program name comes first because the parser skips it, and --socket is always given so
    // that the chip options decide the outcome.
    const QStringList arguments = QStringList { QStringLiteral("voltaris-adapter-emulator"),
                                                QStringLiteral("--socket"), dir_.filePath(QStringLiteral("s")) }
                                  + chipArguments;
    return options.parse(arguments, config, error);
}

void ChipOptionsTest::faultOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ChipFaults>("expected");
    // Starts from a default ChipFaults and applies one change, so every field a case does not name
    // keeps its default.
    const auto with = [](auto change) {
        ChipFaults faults;
        change(faults);
        return faults;
    };
    QTest::newRow("none") << QStringList() << ChipFaults();
    QTest::newRow("refuse entry") << QStringList { "--refuse-entry" }
                                  << with([](ChipFaults &f) { f.refuseEntry = true; });
    QTest::newRow("low voltage at entry") << QStringList { "--low-voltage-entry" }
                                          << with([](ChipFaults &f) { f.lowVoltageAtEntry = true; });
    QTest::newRow("low voltage programming") << QStringList { "--low-voltage-programming" }
                                             << with([](ChipFaults &f) { f.lowVoltageWhileProgramming = true; });
    QTest::newRow("never ready") << QStringList { "--never-ready" } << with([](ChipFaults &f) { f.neverReady = true; });
    QTest::newRow("silent") << QStringList { "--silent" } << with([](ChipFaults &f) { f.silent = true; });
    QTest::newRow("drop") << QStringList { "--drop-answers", "3" } << with([](ChipFaults &f) { f.dropAnswers = 3; });
    // The N@SKIP form sets both the count and the skip; the plain form in the case above leaves
    // dropAfter at its default.
    QTest::newRow("drop after") << QStringList { "--drop-answers=2@5" } << with([](ChipFaults &f) {
        f.dropAnswers = 2;
        f.dropAfter = 5;
    });
    QTest::newRow("wrong read-back") << QStringList { "--wrong-readback", "3" }
                                     << with([](ChipFaults &f) { f.wrongReadbackRow = 3; });
    // Row addresses also take hex with a 0x prefix: 0x0F gives 15.
    QTest::newRow("wrong address") << QStringList { "--wrong-address", "0x0F" }
                                   << with([](ChipFaults &f) { f.wrongAddressRow = 15; });
    QTest::newRow("status fault") << QStringList { "--status-fault", "1" }
                                  << with([](ChipFaults &f) { f.statusFaultRow = 1; });
}

// Only the provider's own options are registered, so readFaults is checked without EmulatorOptions
// or a built chip; parser.parse has to succeed before the faults are read.
void ChipOptionsTest::faultOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(ChipFaults, expected);
    ChipSlaveProvider provider;
    QCommandLineParser parser;
    parser.addOptions(provider.options());
    QVERIFY(parser.parse(QStringList { QStringLiteral("emulator") } + arguments));
    ChipFaults faults;
    QString error;
    QVERIFY2(ChipSlaveProvider::readFaults(parser, faults, error), qPrintable(error));
    QVERIFY(sameFaults(faults, expected));
}

void ChipOptionsTest::unusableOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    const QString image = QStringLiteral("--image=") + dir_.filePath(QStringLiteral("image.txt"));
    // Each case passes --image except "no image", so the chip name, the alternator or the fault
    // value is what gets refused.
    QTest::newRow("unknown chip") << QStringList { "--chip", "KVR9999", image } << "--chip wants one of";
    QTest::newRow("alternator 3") << QStringList { "--chip", "KVR2730", "--alternator", "3", image }
                                  << "--alternator wants 1 or 2";
    QTest::newRow("no image") << QStringList { "--chip", "KVR2730" } << "--chip needs --image";
    // A non-number, an empty skip after the @ and a negative count all give the same N[@SKIP]
    // message.
    QTest::newRow("drop count") << QStringList { "--chip", "KVR2730", image, "--drop-answers", "x" }
                                << "--drop-answers wants N[@SKIP]";
    QTest::newRow("drop skip") << QStringList { "--chip", "KVR2730", image, "--drop-answers", "1@" }
                               << "--drop-answers wants N[@SKIP]";
    QTest::newRow("negative drop") << QStringList { "--chip", "KVR2730", image, "--drop-answers", "-1" }
                                   << "--drop-answers wants N[@SKIP]";
    QTest::newRow("row") << QStringList { "--chip", "KVR2760", image, "--status-fault", "first" }
                         << "--status-fault wants a row address";
    // The error names the file, up to its closing quote, and the failing line, so the image is
    // parsed while the options are read rather than later.
    QTest::newRow("malformed image") << QStringList { "--chip", "KVR2760", "--image", VOLTARIS_TEST_DATA_DIR
                                                      "/malformed.txt" }
                                     << "malformed.txt\": line 2";
}

void ChipOptionsTest::unusableOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    EmulatorConfig config;
    QString error;
    QCOMPARE(parse(arguments, config, error), EmulatorOptions::Unusable);
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void ChipOptionsTest::buildsTheNamedChip_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<bool>("diagnostic");
    // Names are matched without regard to case, and KVR2745_2 is accepted with either a dash or an
    // underscore.
    QTest::newRow("KVR2730") << "KVR2730" << false;
    QTest::newRow("KVR2745") << "kvr2745" << false;
    QTest::newRow("KVR2760") << "KVR2760" << false;
    QTest::newRow("KVR2745_2") << "KVR2745_2" << true;
    QTest::newRow("KVR2745-2") << "KVR2745-2" << true;
}

void ChipOptionsTest::buildsTheNamedChip()
{
    QFETCH(QString, chip);
    QFETCH(bool, diagnostic);
    EmulatorConfig config;
    QString error;
    // none.txt does not exist, and like any missing image it still gives Run with empty rows.
    const QStringList arguments { QStringLiteral("--chip"), chip, QStringLiteral("--image"),
                                  dir_.filePath(QStringLiteral("none.txt")) };
    QCOMPARE(parse(arguments, config, error), EmulatorOptions::Run);
    // The two checks together require exactly one of the two chip types: DiagnosticChip only for
    // KVR2745_2, TestRegisterChip for the others.
    QCOMPARE(dynamic_cast<DiagnosticChip *>(config.slave.get()) != nullptr, diagnostic);
    QCOMPARE(dynamic_cast<TestRegisterChip *>(config.slave.get()) != nullptr, !diagnostic);
}

void ChipOptionsTest::chipStartsFromTheImageFile()
{
    EmulatorConfig config;
    QString error;
    const QStringList arguments { QStringLiteral("--chip"), QStringLiteral("KVR2730"), QStringLiteral("--alternator"),
                                  QStringLiteral("2"), QStringLiteral("--image"),
                                  VOLTARIS_TEST_DATA_DIR "/kvr2730.txt" };
    QCOMPARE(parse(arguments, config, error), EmulatorOptions::Run);
    // The master runs over the slave that the options built, with classic checksums.
    RegisterMaster master(*config.slave, 0x6A, 0xD6, LinBusFrame::Classic);
    QVERIFY(master.enter());
    master.write(0xD4, 0xB203);
    master.write(0xC4, 0xB081);
    // The value read back can only come from kvr2730.txt, which shows that the chip was seeded
    // from the file given by --image.
    QCOMPARE(master.readRegister(0xC4, 0x34), 0x80);
}

VOLTARIS_TEST_GUILESS_MAIN("chipoptions", ChipOptionsTest)
#include "tst_chipoptions.moc"
