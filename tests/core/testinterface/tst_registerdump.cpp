// The register value dump: the file as written, reading it back, and how a
// dump's values find the rows of a tree.

#include "testregistry.h"
#include "deepxml.h"
#include "filesizelimit.h"
#include "testfiles.h"
#include "testinterfacefixtures.h"
#include "testinterface/registerdumpfile.h"
#include "testinterface/registerdumpmatcher.h"

#include <QTemporaryDir>
#include <QtTest>

// QList<RegisterDumpEntry> has to be a registered meta-type so matching_data can put a dump into a
// QTest data column.
Q_DECLARE_METATYPE(QList<RegisterDumpEntry>)

namespace {

// Builds an entry for a register without subregisters; hasSubregisters is not set here. A value
// left empty means the dump has no value for the register, and fields are name/value text pairs.
RegisterDumpEntry flat(const QString &name, std::optional<int> value = std::nullopt,
                       const QList<QPair<QString, QString>> &fields = {})
{
    RegisterDumpEntry entry;
    entry.name = name;
    entry.value = value;
    entry.fields = fields;
    return entry;
}

// Builds an entry marked as having subregisters. An empty list still carries the mark, as EMPTY in
// shippedLikeRegisters does, and the writer then emits a bare self-closing Register element for
// it.
RegisterDumpEntry split(const QString &name, const QList<RegisterDumpEntry> &subregisters)
{
    RegisterDumpEntry entry;
    entry.name = name;
    entry.hasSubregisters = true;
    entry.subregisters = subregisters;
    return entry;
}

// A tree's registers: R1 and R2 without subregisters, S with A and B.
QList<RegisterDumpEntry> layout()
{
    // Row indices the matcher reports refer to this order: R1 is row 0, S is row 1 with A as
    // subrow 0 and B as subrow 1, and R2 is row 2.
    return {flat("R1"), split("S", {flat("0x0 - A"), flat("0x1 - B")}), flat("R2")};
}

// Renders each assignment as row/subrow=value. A register without subregisters shows subrow -1 in
// the expected data, so R2 with value 2 reads "2/-1=2".
QStringList describe(const QList<RegisterDumpMatcher::Assignment> &assignments)
{
    QStringList texts;
    for (const auto &assignment : assignments)
        texts << QStringLiteral("%1/%2=%3").arg(assignment.row).arg(assignment.subrow).arg(assignment.value);
    return texts;
}

// Gives name=value, or name=- when there is no value, followed by each subregister rendered the
// same way after a blank, e.g. "EEPROM_SFR=- 0x0 - EEPROM_SFR_CTRL=12288". Fields do not appear in
// the text.
QString describe(const RegisterDumpEntry &entry)
{
    QString text = entry.name + QLatin1Char('=') + (entry.value ? QString::number(*entry.value) : QStringLiteral("-"));
    for (const RegisterDumpEntry &subregister : entry.subregisters)
        text += QLatin1Char(' ') + describe(subregister);
    return text;
}

// The exact bytes expected from writing shippedLikeRegisters with fields. It has one more space of
// indent per level, Subaddress elements for subregisters, the characters < > & escaped in field
// values, and a self-closing element for the register with an empty subregister list.
const char *const kWithFields =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE Testregisters>\n"
    "<TestInterfaceValues>\n"
    " <Register Name=\"TEST_MODE\" Value=\"1029\">\n"
    "  <Field Name=\"TM_SEL[2:0]\" Value=\"0x5 - TM_BG\"/>\n"
    " </Register>\n"
    " <Register Name=\"EEPROM_SFR\">\n"
    "  <Subaddress Name=\"0x0 - EEPROM_SFR_CTRL\" Value=\"12288\">\n"
    "   <Field Name=\"RD_SEL\" Value=\"0x0 - &lt;none&gt; &amp; idle\"/>\n"
    "  </Subaddress>\n"
    " </Register>\n"
    " <Register Name=\"EMPTY\"/>\n"
    "</TestInterfaceValues>\n";

// The entries behind kWithFields. The field text is given unescaped here, so the escaping seen in
// kWithFields must come from the writer.
QList<RegisterDumpEntry> shippedLikeRegisters()
{
    return {flat("TEST_MODE", 1029, {{"TM_SEL[2:0]", "0x5 - TM_BG"}}),
            split("EEPROM_SFR", {flat("0x0 - EEPROM_SFR_CTRL", 12288, {{"RD_SEL", "0x0 - <none> & idle"}})}),
            split("EMPTY", {})};
}

} // namespace

class TestRegisterDump : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test. The temporary folder is shared by every test of the object, so each
    // test works on its own file name.
    void init() { QVERIFY(dir_.isValid()); }

    void writtenWithFields()
    {
        const QString path = dir_.filePath(QStringLiteral("fields.xml"));
        QString error;
        QVERIFY(RegisterDumpFile::write(path, shippedLikeRegisters(), true, error));
        // Comparing the whole file pins down the declaration, the doctype, the indentation and the
        // final line feed.
        QCOMPARE(QString::fromUtf8(TestFiles::read(path)), QString::fromUtf8(kWithFields));
    }

    void writtenWithoutFieldsAndReadBack()
    {
        const QString path = dir_.filePath(QStringLiteral("values.xml"));
        QString error;
        // Without fields no Field element is written, and a register left with only a value
        // becomes self-closing, as the next lines check.
        QVERIFY(RegisterDumpFile::write(path, shippedLikeRegisters(), false, error));
        QVERIFY(!TestFiles::read(path).contains("Field"));
        QVERIFY(TestFiles::read(path).contains(" <Register Name=\"TEST_MODE\" Value=\"1029\"/>\n"));
        QList<RegisterDumpEntry> read;
        QVERIFY(RegisterDumpFile::read(path, read));
        QCOMPARE(read.size(), 3);
        QCOMPARE(describe(read.at(0)), QStringLiteral("TEST_MODE=1029"));
        // EEPROM_SFR has no value of its own; only its subregister carries one.
        QCOMPARE(describe(read.at(1)), QStringLiteral("EEPROM_SFR=- 0x0 - EEPROM_SFR_CTRL=12288"));
        QCOMPARE(describe(read.at(2)), QStringLiteral("EMPTY=-"));
    }

    // A register's value is read whatever it holds besides; a value that is
    // no decimal number is no value.
    void readingValues()
    {
        const QString path = dir_.filePath(QStringLiteral("odd.xml"));
        // A holds a Field child, B's value is hexadecimal, C has one Subaddress with a value, one
        // without and an unknown element, and a Comment element sits at top level.
        TestFiles::write(path, "<TestInterfaceValues>"
                               "<Register Name=\"A\" Value=\"5135\"><Field Name=\"F\" Value=\"0xf\"/></Register>"
                               "<Register Name=\"B\" Value=\"0x10\"/>"
                               "<Register Name=\"C\"><Subaddress Name=\"S\" Value=\"12\"/><Subaddress Name=\"T\"/>"
                               "<Other/></Register>"
                               "<Comment/>"
                               "</TestInterfaceValues>");
        QList<RegisterDumpEntry> read;
        QVERIFY(RegisterDumpFile::read(path, read));
        QStringList texts;
        for (const RegisterDumpEntry &entry : read)
            texts << describe(entry);
        // B's "0x10" yields no value, Other and Comment yield no entries, and T stays without a
        // value.
        QCOMPARE(texts, (QStringList{"A=5135", "B=-", "C=- S=12 T=-"}));
    }

    // Each row is content that read must refuse: a malformed document, a wrong root element, an
    // empty file, and documents built by DeepXml to pass nesting or entity-expansion limits.
    void unreadableDumps_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("parse error") << QByteArray("<TestInterfaceValues><Register Name=\"A\" Value=\"1\">");
        QTest::newRow("wrong root") << QByteArray("<Testregisters><Register Name=\"A\" Value=\"1\"/></Testregisters>");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("nested far too deep") << DeepXml::document("TestInterfaceValues", "", DeepXml::kFarTooDeep);
        QTest::newRow("entities nesting far too deep")
            << DeepXml::entityNesting("TestInterfaceValues", "", DeepXml::kFarTooDeep);
        QTest::newRow("entity chain after an undeclared entity")
            << DeepXml::entityChain("TestInterfaceValues", "", DeepXml::kChainPastTheLimit);
        QTest::newRow("entities expanding to megabytes") << DeepXml::entityExpansion("TestInterfaceValues", "", 6);
    }

    void unreadableDumps()
    {
        QFETCH(QByteArray, content);
        const QString path = dir_.filePath(QStringLiteral("bad.xml"));
        TestFiles::write(path, content);
        // The list starts with one entry so the test can see that a failed read leaves the
        // caller's list as it was.
        QList<RegisterDumpEntry> read{flat("kept")};
        QVERIFY(!RegisterDumpFile::read(path, read));
        // A file that does not exist fails in the same way and also leaves the list untouched.
        QVERIFY(!RegisterDumpFile::read(dir_.filePath(QStringLiteral("missing.xml")), read));
        QCOMPARE(read.size(), 1);
    }

    void unwritableTarget()
    {
        const QString path = dir_.filePath(QStringLiteral("plain"));
        // A plain file where the target's folder should be makes the path impossible to create, so
        // write must fail and fill in error.
        TestFiles::write(path, "a file, not a folder");
        QString error;
        QVERIFY(!RegisterDumpFile::write(path + QStringLiteral("/dump.xml"), shippedLikeRegisters(), true, error));
        QVERIFY(!error.isEmpty());
    }

    // A write that fails half-way (here: a file size limit) leaves the old dump whole.
    void failedWriteKeepsOldDump()
    {
#ifdef Q_OS_UNIX
        const QString path = dir_.filePath(QStringLiteral("kept.xml"));
        QString error;
        QVERIFY(RegisterDumpFile::write(path, shippedLikeRegisters(), false, error));
        const QByteArray saved = TestFiles::read(path);
        QList<RegisterDumpEntry> many;
        // Fifty registers give a dump larger than the 256-byte limit set below.
        for (int i = 0; i < 50; ++i)
            many << flat(QStringLiteral("R%1").arg(i), i);
        bool written = true;
        {
            // The limit is scoped so it ends at the closing brace, before the file is read back.
            const FileSizeLimit limit(256);
            written = RegisterDumpFile::write(path, many, false, error);
        }
        QVERIFY(!written);
        // After the failed write the target still holds the earlier dump byte for byte.
        QCOMPARE(TestFiles::read(path), saved);
#else
        QSKIP("needs a file size limit");
#endif
    }

    // Each row gives a dump, the assignments match must report in the order it finds them, and
    // whether the match counts as complete.
    void matching_data()
    {
        QTest::addColumn<QList<RegisterDumpEntry>>("dump");
        QTest::addColumn<QStringList>("assignments");
        QTest::addColumn<bool>("complete");
        const QList<RegisterDumpEntry> subregisters{flat("0x0 - A", 10), flat("0x1 - B", 11)};
        QTest::newRow("same order") << QList<RegisterDumpEntry>{flat("R1", 1), split("S", subregisters), flat("R2", 2)}
                                    << QStringList{"0/-1=1", "1/0=10", "1/1=11", "2/-1=2"} << true;
        // The assignments follow the dump's order, while their row and subrow numbers still point
        // into the tree.
        QTest::newRow("reordered") << QList<RegisterDumpEntry>{flat("R2", 2), flat("R1", 1),
                                                               split("S", {flat("0x1 - B", 11), flat("0x0 - A", 10)})}
                                   << QStringList{"2/-1=2", "0/-1=1", "1/1=11", "1/0=10"} << true;
        // R3 has no row in layout. The other registers are still assigned, but the match is not
        // complete.
        QTest::newRow("extra register") << QList<RegisterDumpEntry>{flat("R1", 1), split("S", subregisters),
                                                                    flat("R2", 2), flat("R3", 3)}
                                        << QStringList{"0/-1=1", "1/0=10", "1/1=11", "2/-1=2"} << false;
        // The second R1 finds no second R1 row, so it stays unassigned and the match is
        // incomplete.
        QTest::newRow("second of a name") << QList<RegisterDumpEntry>{flat("R1", 1), split("S", subregisters),
                                                                      flat("R2", 2), flat("R1", 4)}
                                          << QStringList{"0/-1=1", "1/0=10", "1/1=11", "2/-1=2"} << false;
        QTest::newRow("register missing") << QList<RegisterDumpEntry>{flat("R1", 1), split("S", subregisters)}
                                          << QStringList{"0/-1=1", "1/0=10", "1/1=11"} << false;
        // Only B is reported, as 1/1; A's missing value makes the match incomplete.
        QTest::newRow("subregister missing") << QList<RegisterDumpEntry>{flat("R1", 1), split("S", {flat("0x1 - B", 11)}),
                                                                         flat("R2", 2)}
                                             << QStringList{"0/-1=1", "1/1=11", "2/-1=2"} << false;
        // The subregister C has no subrow under S. The known ones are still assigned.
        QTest::newRow("unknown subregister") << QList<RegisterDumpEntry>{flat("R1", 1),
                                                                         split("S", subregisters + QList<RegisterDumpEntry>{flat("0x2 - C", 12)}),
                                                                         flat("R2", 2)}
                                             << QStringList{"0/-1=1", "1/0=10", "1/1=11", "2/-1=2"} << false;
        // Entries without a value produce no assignment, and the match is incomplete.
        QTest::newRow("no value") << QList<RegisterDumpEntry>{flat("R1"), split("S", {flat("0x0 - A"), flat("0x1 - B", 11)}),
                                                              flat("R2", 2)}
                                  << QStringList{"1/1=11", "2/-1=2"} << false;
        // R1 comes with subregisters while its row has none, so nothing at all is assigned for R1.
        QTest::newRow("subregisters for a plain register")
            << QList<RegisterDumpEntry>{split("R1", {flat("0x0 - A", 10)}), split("S", subregisters), flat("R2", 2)}
            << QStringList{"1/0=10", "1/1=11", "2/-1=2"} << false;
        // An empty dump is reported as incomplete, not as trivially complete.
        QTest::newRow("empty dump") << QList<RegisterDumpEntry>{} << QStringList{} << false;
    }

    void matching()
    {
        QFETCH(QList<RegisterDumpEntry>, dump);
        QFETCH(QStringList, assignments);
        QFETCH(bool, complete);
        QList<RegisterDumpMatcher::Assignment> found;
        // The return value tells completeness, while found is filled in either way, as the
        // incomplete rows show.
        QCOMPARE(RegisterDumpMatcher::match(layout(), dump, found), complete);
        QCOMPARE(describe(found), assignments);
    }

    // Registers of one name pair in order: the n-th of the dump with the n-th of the tree.
    void repeatedNames()
    {
        // A is row 0, B is row 1 and the second A is row 2.
        const QList<RegisterDumpEntry> tree{flat("A"), flat("B"), flat("A")};
        QList<RegisterDumpMatcher::Assignment> found;
        QVERIFY(RegisterDumpMatcher::match(tree, {flat("B", 3), flat("A", 1), flat("A", 2)}, found));
        // The dump's first A (value 1) goes to row 0 and its second A (value 2) to row 2, even
        // though B comes first in the dump.
        QCOMPARE(describe(found), (QStringList{"1/-1=3", "0/-1=1", "2/-1=2"}));
    }

private:
    // Created once for the test object and removed with it.
    QTemporaryDir dir_;
};

VOLTARIS_TEST_GUILESS_MAIN("registerdump", TestRegisterDump)
#include "tst_registerdump.moc"
