// Reading test-interface descriptions: the shipped ones, what a description
// may leave out, and every description that is refused.

#include "testregistry.h"
#include "deepxml.h"
#include "testfiles.h"
#include "testinterfacefixtures.h"
#include "testinterface/testinterfacereader.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads a description into a fresh list and warns with the path and the reader's error on failure;
// the caller still gets the list, so the size checks that follow fail visibly.
QList<TestInterfaceRow> readOrFail(const QString &path)
{
    QList<TestInterfaceRow> registers;
    QString error;
    if (!TestInterfaceReader::read(path, registers, error))
        qWarning("%s: %s", qPrintable(path), qPrintable(error));
    return registers;
}

// "kind text @address/subaddress pos+size rw|ro" for a compact comparison of a row.
QString describe(const TestInterfaceRow &row)
{
    // A kind outside the three cases falls through to an empty string.
    switch (row.kind) {
    case TestInterfaceRow::Register:
        // A register shows "split" when hasSubregisters is set, else "flat"; its children are not
        // described.
        return QStringLiteral("register %1 @%2 %3").arg(row.text).arg(row.address)
            .arg(row.hasSubregisters ? "split" : "flat");
    case TestInterfaceRow::Subregister:
        return QStringLiteral("subregister %1 @%2/%3").arg(row.text).arg(row.address).arg(row.subaddress);
    case TestInterfaceRow::Field:
        return QStringLiteral("field %1 %2+%3 %4").arg(row.text).arg(row.position).arg(row.size)
            .arg(row.readOnly ? "ro" : "rw");
    }
    return QString();
}

} // namespace

class TestDescriptionReader : public QObject
{
    Q_OBJECT

private slots:
    void shippedDescriptionsLoad_data()
    {
        QTest::addColumn<QString>("path");
        const QStringList paths = shippedDescriptions();
        // Exactly four shipped descriptions are expected; a plug-in folder gaining or losing one
        // changes this count and fails the test.
        QCOMPARE(paths.size(), 4);
        for (const QString &path : paths)
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }

    void shippedDescriptionsLoad()
    {
        QFETCH(QString, path);
        // Every shipped description must share this layout: four registers with the same names,
        // addresses, subregisters and fields.
        const QList<TestInterfaceRow> registers = readOrFail(path);
        QCOMPARE(registers.size(), 4);
        const TestInterfaceRow &testMode = registers.at(0);
        QCOMPARE(describe(testMode), QStringLiteral("register TEST_MODE @1 flat"));
        QCOMPARE(describe(testMode.children.at(0)), QStringLiteral("field TM_SEL[2:0] 0+3 rw"));
        // Decodings are indexed by value, and each text starts with its value in hex.
        QCOMPARE(testMode.children.at(0).decodings.at(2), QStringLiteral("0x2 - TM_FOVT"));
        // TM_SEL is 3 bits wide, so it has 2^3 = 8 decodings.
        QCOMPARE(testMode.children.at(0).decodings.size(), 8);
        QCOMPARE(describe(testMode.children.at(1)), QStringLiteral("field TM_EN 9+1 rw"));

        const TestInterfaceRow &sfr = registers.at(1);
        // A register with subregisters is "split", and each subregister's text is its hex
        // subaddress followed by its name.
        QCOMPARE(describe(sfr), QStringLiteral("register EEPROM_SFR @12 split"));
        QCOMPARE(sfr.children.size(), 4);
        QCOMPARE(describe(sfr.children.at(2)), QStringLiteral("subregister 0x2 - EEPROM_SFR_EPADDR @12/2"));
        QCOMPARE(describe(sfr.children.at(1).children.at(0)), QStringLiteral("field ECC_ERR 1+1 ro"));
        QCOMPARE(sfr.children.at(0).children.at(1).decodings.at(3), QStringLiteral("0x3 - Start program"));
        QCOMPARE(describe(registers.at(3).children.at(0)), QStringLiteral("subregister 0x3 - EEPROM_SFR_PSTATE @15/3"));
    }

    // What a description may leave out or get slightly wrong.
    void lenientDescription()
    {
        const QList<TestInterfaceRow> registers = readOrFail(fixturePath(QStringLiteral("lenient.xml")));
        QCOMPARE(registers.size(), 3);

        const TestInterfaceRow &unnamed = registers.at(0);
        // The register written without a name reads back with the text "X".
        QCOMPARE(describe(unnamed), QStringLiteral("register X @0 split"));
        QCOMPARE(unnamed.children.size(), 2);
        // A subregister without a name keeps only its hex subaddress as text.
        QCOMPARE(describe(unnamed.children.at(0)), QStringLiteral("subregister 0x0 @0/0"));
        QVERIFY(unnamed.children.at(0).children.isEmpty());  // <fields> is not its first child
        QCOMPARE(describe(unnamed.children.at(1)), QStringLiteral("subregister 0x3 - NAMED @0/3"));
        QCOMPARE(describe(unnamed.children.at(1).children.at(0)), QStringLiteral("field B 2+1 ro"));

        const TestInterfaceRow &flat = registers.at(1);
        QCOMPARE(describe(flat), QStringLiteral("register FLAT @31 flat"));
        QCOMPARE(flat.children.size(), 3);
        // A field of size 0 still gets one decoding, "0x0", since 2^0 = 1.
        QCOMPARE(describe(flat.children.at(0)), QStringLiteral("field X 0+0 rw"));
        QCOMPARE(flat.children.at(0).decodings, QStringList{QStringLiteral("0x0")});
        // The decodings of a 2-bit field are filled up to four; values with no written decoding
        // keep just their hex value.
        QCOMPARE(flat.children.at(1).decodings,
                 (QStringList{"0x0 - Hex written", "0x1 - A - B", "0x2", "0x3"}));
        QCOMPARE(describe(flat.children.at(2)), QStringLiteral("field WIDE 3+7 ro"));
        // Size 7 gives 2^7 = 128 decodings, the last at index 0x7f.
        QCOMPARE(flat.children.at(2).decodings.size(), 128);
        QCOMPARE(flat.children.at(2).decodings.at(0x7f), QStringLiteral("0x7f"));

        const QStringList ten = registers.at(2).children.at(0).decodings;
        // A 10-bit field yields 2^10 = 1024 decodings, from "0x00" to "0x3ff".
        QCOMPARE(ten.size(), 1024);
        QCOMPARE(ten.first(), QStringLiteral("0x00"));
        QCOMPARE(ten.last(), QStringLiteral("0x3ff"));
    }

    // Each fixture is the valid one broken in exactly one way. A refused file
    // leaves the caller's rows alone.
    void refusedDescriptions_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "broken/missing.xml"
            << "Cannot read file " VOLTARIS_TEST_DATA_DIR "/broken/missing.xml: No such file or directory";
        QTest::newRow("parse error") << "broken/parse_error.xml"
            << "Parse error at line 11, column 9:\nerror occurred while parsing element";
        QTest::newRow("wrong root") << "broken/wrong_root.xml" << "The file is not an ZELTTestInterface file.";
        QTest::newRow("version 1.1") << "broken/version_1_1.xml"
            << "The file is not an ZELTTestInterface version 1.0 file.";
        // Register addresses run from 0 to 31 and subaddresses from 0 to 3; each limit has its own
        // message naming the line of the offending element.
        QTest::newRow("address 32") << "broken/address_32.xml" << "Line 3: the register address 32 is above 31.";
        QTest::newRow("negative address") << "broken/address_negative.xml" << "Line 3: the address -1 is negative.";
        QTest::newRow("subaddress 4") << "broken/subaddress_4.xml" << "Line 11: the subaddress 4 is above 3.";
        // Field sizes run up to 16 and positions up to 31, and negative values get a message of
        // their own.
        QTest::newRow("size 17") << "broken/size_17.xml" << "Line 5: the field size 17 is above 16.";
        QTest::newRow("negative size") << "broken/size_negative.xml" << "Line 5: the size -2 is negative.";
        QTest::newRow("position 32") << "broken/position_32.xml" << "Line 5: the field position 32 is above 31.";
        QTest::newRow("negative position") << "broken/position_negative.xml"
            << "Line 5: the position -1 is negative.";
        // Fields of a register must end by bit 9 and fields of a subregister by bit 7; the message
        // names the first bit past the limit.
        QTest::newRow("field past bit 9") << "broken/field_past_bit9.xml"
            << "Line 5: the field F reaches bit 10, past the data bits 0 to 9.";
        QTest::newRow("subregister field past bit 7") << "broken/subregister_field_past_bit7.xml"
            << "Line 13: the field G reaches bit 8, past the data bits 0 to 7.";
        QTest::newRow("negative decoding value") << "broken/decoding_negative.xml"
            << "Line 6: the value -1 is negative.";
    }

    void refusedDescriptions()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        // A valid description is read first so the refused read has rows it could overwrite; the
        // checks after it show they are kept.
        QList<TestInterfaceRow> registers = readOrFail(fixturePath(QStringLiteral("valid.xml")));
        QCOMPARE(registers.size(), 2);
        QString error;
        QVERIFY(!TestInterfaceReader::read(fixturePath(file), registers, error));
        QCOMPARE(error, message);
        QCOMPARE(registers.size(), 2);
        QCOMPARE(describe(registers.at(0)), QStringLiteral("register R1 @1 flat"));
    }

    // Nesting far too deep, and entities that nest or multiply, are refused
    // like a parse error, before the DOM parser would run out of stack or
    // memory on them.
    void swollenDocumentsRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");

        const QByteArray root = "ZELTTestInterface";
        const QByteArray attributes = "version=\"1.0\"";
        const QString entities = QStringLiteral("the document declares entities, which are not accepted");
        // Each generated document has the root element and version attribute a description needs,
        // so only the swelling causes the refusal.
        QTest::newRow("nested far too deep") << DeepXml::document(root, attributes, DeepXml::kFarTooDeep)
            << "Parse error at line 2, column 801:\nthe elements are nested deeper than 256 levels";
        // Any entity declaration is refused, whatever its depth or size.
        QTest::newRow("entities nesting far too deep") << DeepXml::entityNesting(root, attributes, DeepXml::kFarTooDeep)
            << "Parse error at line 2, column 66:\n" + entities;
        QTest::newRow("entity chain after an undeclared entity")
            << DeepXml::entityChain(root, attributes, DeepXml::kChainPastTheLimit)
            << "Parse error at line 2, column 8202:\n" + entities;
        QTest::newRow("entities expanding to megabytes") << DeepXml::entityExpansion(root, attributes, 6)
            << "Parse error at line 2, column 386:\n" + entities;
    }

    void swollenDocumentsRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("swollen.xml"));
        // The generated text is written to a temporary file because the reader takes a path; the
        // folder is removed when dir goes out of scope.
        TestFiles::write(path, text);
        // As with the broken fixtures, the rows from valid.xml must survive the refused read.
        QList<TestInterfaceRow> registers = readOrFail(fixturePath(QStringLiteral("valid.xml")));
        QString refused;
        QVERIFY(!TestInterfaceReader::read(path, registers, refused));
        QCOMPARE(refused, error);
        QCOMPARE(registers.size(), 2);
    }
};

VOLTARIS_TEST_GUILESS_MAIN("descriptionreader", TestDescriptionReader)
#include "tst_descriptionreader.moc"
