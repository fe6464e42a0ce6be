// Finding, parsing and checking a device's register descriptions, with the
// exact texts for descriptions that cannot be used. The test device's code is
// "ktest"; its broken descriptions are resources of this test.

#include "testregistry.h"
#include "deepxml.h"
#include "logcapture.h"
#include "plugin/descriptionresources.h"
#include "signalrecorder.h"
#include "testdevice.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Loads the test device by hand with `step` as the name of design step 0. The description
// resources it then reads are named from "ktest" and that step, as the data tables show. The
// alternator and LIN configuration also appear in the LIN names, so alternator 2 with
// configuration B gives LIN_ktestNOVER_Reg2_B.xml.
void loadTestDevice(TestDevice &device, const QString &step, const QString &alternator,
                    const QString &configuration, bool orvAccess)
{
    // Static because the device keeps only the pointer set below and reads the flag after this
    // helper has returned. Every call shares this one object and overwrites its flag, so each row
    // sets it afresh.
    static StartOptions options;
    options.orvAccess = orvAccess ? 1 : 0;
    device.options = &options;
    device.devname = QStringLiteral("ktest");
    device.devstep[0] = step;
    // Version 0 selects design step 0, the one named by `step` above. The manual-load tests show
    // that any other version is refused with the test device's single step.
    device.load_manually({{"version", "0"},
                          {"Alternator number", alternator},
                          {"LIN configuration", configuration}});
    QVERIFY(device.loaded);
}

} // namespace

class TestDescriptions : public QObject
{
    Q_OBJECT

private slots:
    void eepromDescription_data();
    void eepromDescription();
    void linDescription_data();
    void linDescription();
    void swollenDocumentsRefused_data();
    void swollenDocumentsRefused();
    void nothingBeforeALoad();
    void designStepBeyondTheNamedOnes();
};

// Each error text is expected three times: in the debug log after the path, as the only error
// sent, and as one sendError signal.
void TestDescriptions::eepromDescription_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("orvAccess");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("rootTag");    // empty: a null element
    QTest::addColumn<QString>("error");      // empty: no message

    QTest::newRow("parse error") << "PARSE" << false << ":/XML/EEPROM_ktestPARSE.xml" << ""
        << "Parse error at line 4, column 16:\ntag mismatch";
    // Unlike the parse error, this message names the resource path itself.
    QTest::newRow("not an EEPROM description") << "ROOT" << false << ":/XML/EEPROM_ktestROOT.xml"
        << "" << ":/XML/EEPROM_ktestROOT.xml is not an EEPROM Memory Map file.";
    QTest::newRow("no version") << "NOVER" << false << ":/XML/EEPROM_ktestNOVER.xml" << ""
        << "The file is not an EEPROM Memory Map version 1.0 or 1.5 file, but version unknown file!";
    QTest::newRow("version 2.0") << "V20" << false << ":/XML/EEPROM_ktestV20.xml" << ""
        << "The file is not an EEPROM Memory Map version 1.0 or 1.5 file, but version 2.0 file!";
    // This uses the same step as the refused version 2.0 row. With maker access the reader takes
    // the _orvaccess resource instead, and that one is accepted.
    QTest::newRow("maker access picks its own file") << "V20" << true
        << ":/XML/EEPROM_ktestV20_orvaccess.xml" << "EEPROMContent" << "";
    QTest::newRow("version 1.5") << "V15" << false << ":/XML/EEPROM_ktestV15.xml"
        << "EEPROMContent" << "";
    // An HSFRFILE root is accepted whatever its version, while EEPROMContent roots are held to 1.0
    // or 1.5.
    QTest::newRow("HSFR, any version") << "HSFR" << false << ":/XML/EEPROM_ktestHSFR.xml"
        << "HSFRFILE" << "";
    // A description that does not exist gives a null element, no error and no signal; only the
    // debug line with its path is logged.
    QTest::newRow("missing") << "MISSING" << false << ":/XML/EEPROM_ktestMISSING.xml" << "" << "";
}

void TestDescriptions::eepromDescription()
{
    QFETCH(QString, step);
    QFETCH(bool, orvAccess);
    QFETCH(QString, resource);
    QFETCH(QString, rootTag);
    QFETCH(QString, error);

    TestDevice device;
    // The EEPROM rows vary only the design step and the maker access flag.
    loadTestDevice(device, step, "1", "A", orvAccess);
    // The recorder and log capture start after the load, so they see only what the read emits.
    SignalRecorder recorder(&device);
    LogCapture log;
    const QDomElement root = device.read_EEPROM_mapping();

    // A null element's tag name is empty, so this holds for the refused rows too. The next line
    // ties an empty rootTag to a null element.
    QCOMPARE(root.tagName(), rootTag);
    QCOMPARE(root.isNull(), rootTag.isEmpty());
    // The reader logs the path it tries first, quoted and after two spaces, and on refusal the
    // same message it sends.
    QStringList expectedLog{"debug: Reading following EEPROM memory map file:  \"" + resource + '"'};
    if (!error.isEmpty())
        expectedLog << "debug: " + error;
    QCOMPARE(log.lines(), expectedLog);
    QCOMPARE(recorder.errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(recorder.names, error.isEmpty() ? QStringList() : QStringList{"sendError"});
    if (!root.isNull())
        QVERIFY(!root.firstChildElement().isNull());   // the document outlives the call
}

void TestDescriptions::linDescription_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("alternator");
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("error");

    // The LIN reader puts the path and a colon before its parse error; the EEPROM reader does not.
    QTest::newRow("parse error") << "PARSE" << "1" << "A" << ":/XML/LIN_ktestPARSE_Reg1_A.xml"
        << false << ":/XML/LIN_ktestPARSE_Reg1_A.xml: Parse error at line 5, column 22:\ntag mismatch";
    QTest::newRow("not a frame description") << "ROOT" << "1" << "A"
        << ":/XML/LIN_ktestROOT_Reg1_A.xml" << false
        << ":/XML/LIN_ktestROOT_Reg1_A.xml is not a LIN Frame Description file.";
    QTest::newRow("version 2.0") << "V20" << "1" << "A" << ":/XML/LIN_ktestV20_Reg1_A.xml" << false
        << ":/XML/LIN_ktestV20_Reg1_A.xml is not a LIN Frame Description version 1.0 file.";
    // Alternator 2 and configuration B produce the Reg2_B name. A description without a version is
    // accepted here, while the EEPROM reader refuses one.
    QTest::newRow("no version, alternator 2, configuration B") << "NOVER" << "2" << "B"
        << ":/XML/LIN_ktestNOVER_Reg2_B.xml" << true << "";
    // The same step has no Reg1_A resource, so the result is a null element, only the path line
    // and no error.
    QTest::newRow("missing for alternator 1, configuration A") << "NOVER" << "1" << "A"
        << ":/XML/LIN_ktestNOVER_Reg1_A.xml" << false << "";
}

void TestDescriptions::linDescription()
{
    QFETCH(QString, step);
    QFETCH(QString, alternator);
    QFETCH(QString, configuration);
    QFETCH(QString, resource);
    QFETCH(bool, found);
    QFETCH(QString, error);

    TestDevice device;
    loadTestDevice(device, step, alternator, configuration, false);
    SignalRecorder recorder(&device);
    LogCapture log;
    const QDomElement root = device.read_LIN_mapping();

    // Acceptance is judged by a non-null element, whose root must then be LinFrameDescription.
    QCOMPARE(root.isNull(), !found);
    if (found)
        QCOMPARE(root.tagName(), QStringLiteral("LinFrameDescription"));
    QStringList expectedLog{"debug: Reading following frame description file:  \"" + resource + '"'};
    if (!error.isEmpty())
        expectedLog << "debug: " + error;
    QCOMPARE(log.lines(), expectedLog);
    // Only the error texts are compared here, not the signal names.
    QCOMPARE(recorder.errors, error.isEmpty() ? QStringList() : QStringList{error});
}

// Descriptions in both EEPROM dialects and LIN frame descriptions nested far
// too deep are refused like a parse error, before the DOM parser would run out
// of stack on them ("%1" stands for the file's path).
// Nesting far too deep, and entities that nest or multiply, are refused by
// every description reader, before the DOM parser would run out of stack or
// memory on them.
void TestDescriptions::swollenDocumentsRefused_data()
{
    // Each row carries raw XML bytes that are written to a file and read straight through
    // DescriptionResources, with no loaded device.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("lin");
    QTest::addColumn<QString>("error");

    const QString tooDeep = QStringLiteral("the elements are nested deeper than 256 levels");
    const QString entities = QStringLiteral("the document declares entities, which are not accepted");
    // One entry per reader: its root element and attributes, whether it is the LIN reader, and,
    // for each of the four swollen documents, the column at which that reader stops.
    const struct {
        const char *name;
        QByteArray root;
        QByteArray attributes;
        bool lin;
        int tooDeepColumn;
        int nestingColumn;
        int chainColumn;
        int expansionColumn;
    } readers[] = {
        {"EEPROM description", "EEPROMContent", "version=\"1.0\"", false, 797, 62, 8198, 382},
        {"HSFR description", "HSFRFILE", QByteArray(), false, 778, 57, 8193, 377},
        {"LIN frame description", "LinFrameDescription", "version=\"1.0\"", true, 803, 68, 8204, 388},
    };
    // In the three entity cases the HSFR and LIN columns differ from the EEPROM ones by -5 and +6.
    // That matches the root names' lengths of 8 and 19 characters against 13. The too-deep column
    // also differs by 19 for HSFR, whose entry has no version attribute either.
    for (const auto &reader : readers) {
        // The LIN reader names the file first; the test puts the path in.
        const auto at = [&reader](int column) {
            // The multi-argument arg puts a literal "%1: " in front for the LIN reader and does
            // not substitute into it again. That %1 is filled with the temporary path by
            // error.arg(path) in the test body, and EEPROM texts get no arg call.
            return QStringLiteral("%1Parse error at line 2, column %2:\n")
                .arg(reader.lin ? QStringLiteral("%1: ") : QString(), QString::number(column));
        };
        QTest::addRow("%s nested far too deep", reader.name)
            << DeepXml::document(reader.root, reader.attributes, DeepXml::kFarTooDeep) << reader.lin
            << at(reader.tooDeepColumn) + tooDeep;
        QTest::addRow("%s, entities nesting far too deep", reader.name)
            << DeepXml::entityNesting(reader.root, reader.attributes, DeepXml::kFarTooDeep) << reader.lin
            << at(reader.nestingColumn) + entities;
        QTest::addRow("%s, entity chain after an undeclared entity", reader.name)
            << DeepXml::entityChain(reader.root, reader.attributes, DeepXml::kChainPastTheLimit) << reader.lin
            << at(reader.chainColumn) + entities;
        QTest::addRow("%s, entities expanding to megabytes", reader.name)
            << DeepXml::entityExpansion(reader.root, reader.attributes, 6) << reader.lin
            << at(reader.expansionColumn) + entities;
    }
}

void TestDescriptions::swollenDocumentsRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, lin);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("swollen.xml"));
    // The readers take a path, so the bytes go to a real file inside the temporary folder, which
    // is removed together with it.
    TestFiles::write(path, text);

    QString refused;
    // On refusal both readers return a null element and put the reason into `refused`.
    const QDomElement read = lin ? DescriptionResources::readLin(path, &refused)
                                 : DescriptionResources::readEeprom(path, "CDevicePlugin", &refused);

    QVERIFY(read.isNull());
    QCOMPARE(refused, lin ? error.arg(path) : error);
}

// Without load_manually the device is not loaded. Both readers then return null at once with no
// path logged and no signal sent, although step V15 has a usable EEPROM resource.
void TestDescriptions::nothingBeforeALoad()
{
    TestDevice device;
    device.devname = QStringLiteral("ktest");
    device.devstep[0] = QStringLiteral("V15");
    SignalRecorder recorder(&device);
    LogCapture log;
    QVERIFY(device.read_EEPROM_mapping().isNull());
    QVERIFY(device.read_LIN_mapping().isNull());
    QVERIFY(log.lines().isEmpty());
    QVERIFY(recorder.names.isEmpty());
}

// A design-step index from the settings may lie beyond the ten step names.
void TestDescriptions::designStepBeyondTheNamedOnes()
{
    // Version 200 asks for a design step the test device lacks. The recorder is attached only
    // after the load, so whatever the load emits is not counted, and only the two reads must stay
    // silent and return null.
    TestDevice device;
    device.devname = QStringLiteral("ktest");
    device.load_manually({{"version", "200"}, {"Alternator number", "1"}});
    SignalRecorder recorder(&device);
    QVERIFY(device.read_EEPROM_mapping().isNull());
    QVERIFY(device.read_LIN_mapping().isNull());
    QVERIFY(recorder.names.isEmpty());
}

VOLTARIS_TEST_GUILESS_MAIN("descriptions", TestDescriptions)
#include "tst_descriptions.moc"
