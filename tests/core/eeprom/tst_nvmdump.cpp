/*
 * Tests save_dump and load_dump. A dump is a header line, a column line, and one line per row: the
 * row number within its group, the row in hex, and its three bytes in binary. Loading checks the
 * header, the column count, the hex values and the number of rows. On any failure it logs one of
 * the messages below and leaves both bytes and tree as they were. Saves that fail to open or to
 * write report their own messages.
 */
#include "testregistry.h"
#include "eeprom_test_support.h"
#include "filesizelimit.h"
#include "testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

using namespace EepromTest;

namespace {

// Exact texts of the debug messages; QTest::ignoreMessage matches them word for word.
const char *const kColumns = "EEPROM load dump failed due to wrong dump version (number of columns don't fit).";
const char *const kHex = "EEPROM load dump failed due to improper file structure (hex value conversion error).";
const char *const kRows = "EEPROM load dump failed due to wrong number of rows.";
const char *const kHeader = "EEPROM load dump failed due to wrong dump version (header incorrect).";
const char *const kMissing = "EEPROM load dump failed due to missing file (or missing permissions).";
const char *const kSaveOpen = "EEPROM save dump failed due to write protected file (or missing permissions).";
const char *const kSaveWrite = "EEPROM save dump failed due to write error.";

// The model the dump fixtures belong to: rows of 1, 2 and 3 bytes, a group
// without rows (written and read as nothing) and a 2-byte row.
std::unique_ptr<model_eeprom_root> fixtureModel()
{
    auto model = pageModel();
    // Groups of 1+2+3, 0 and 2 bytes make the eight bytes of kFixtureBytes.
    addGroups(*model, {{1, 2, 3}, {}, {2}});
    return model;
}

// Given in running-index order: 0x5a is the 1-byte row, 0x34 0x12 the 2-byte row, and so on.
const QVector<uchar> kFixtureBytes{0x5a, 0x34, 0x12, 0x0c, 0x0b, 0x0a, 0xef, 0xbe};

} // namespace

class NvmDumpTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void writesTheLineFormat();
    void rowNumbersRestartPerGroup();
    void missingRowKeyIsAnEmptyRow();
    void loadsEveryAcceptedForm_data();
    void loadsEveryAcceptedForm();
    void failedLoadChangesNothing_data();
    void failedLoadChangesNothing();
    void modelWithoutGroups();
    void saveFailsWithoutFolder();
    void saveWriteErrorKeepsOlderFile();
    void saveRefusesWriteProtectedFile();

private:
    QTemporaryDir folder;
};

void NvmDumpTest::roundTrip_data()
{
    QTest::addColumn<QList<QList<int>>>("layout");

    QTest::newRow("1-byte rows") << QList<QList<int>>{{1, 1, 1}};
    QTest::newRow("2-byte rows") << QList<QList<int>>{{2, 2, 2, 2}};
    QTest::newRow("3-byte rows") << QList<QList<int>>{{3, 3}};
    QTest::newRow("two groups") << QList<QList<int>>{{1, 2}, {3}};
    QTest::newRow("three groups") << QList<QList<int>>{{1, 2, 3}, {2}, {3, 1}};
    QTest::newRow("group without rows") << QList<QList<int>>{{2}, {}, {1, 3}};
}

void NvmDumpTest::roundTrip()
{
    QFETCH(QList<QList<int>>, layout);

    auto model = pageModel();
    addGroups(*model, layout);
    fillBytes(*model, 0x81);
    const QVector<uchar> saved = bytes(*model);
    const QString path = folder.filePath("round.csv");

    QVERIFY(model->save_dump(path));
    // Two header lines plus one line per row, across all groups.
    QCOMPARE(TestFiles::lines(path).size(), 2 + model->get_total_rows());
    model->clear_values();
    QVERIFY(model->load_dump(path));
    QCOMPARE(bytes(*model), saved);
    // Loading also refreshes the tree, so the first value cell shows the first byte.
    QCOMPARE(model->item(0)->child(0, 1)->text(), byteText(saved.first()));
}

// The fixture dump_valid.csv is what this model writes, apart from the date.
void NvmDumpTest::writesTheLineFormat()
{
    auto model = fixtureModel();
    for (int i = 0; i < kFixtureBytes.size(); ++i)
        model->set_byte_at(i, kFixtureBytes.at(i));
    const QString path = folder.filePath("format.csv");
    QVERIFY(model->save_dump(path));

    const QStringList lines = TestFiles::lines(path);
    const QString prefix = "NVM Content; Dump Created: ";
    QVERIFY(lines.first().startsWith(prefix));
    // Only the first line carries the date, which must parse as Qt::TextDate; the remaining lines
    // must match the fixture exactly.
    QVERIFY(QDateTime::fromString(lines.first().mid(prefix.size()), Qt::TextDate).isValid());
    QCOMPARE(lines.mid(1), TestFiles::lines(fixture("dump_valid.csv")).mid(1));
}

void NvmDumpTest::rowNumbersRestartPerGroup()
{
    auto model = pageModel();
    addGroups(*model, {{1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}});
    const QString path = folder.filePath("numbers.csv");
    QVERIFY(model->save_dump(path));

    QStringList rowNumbers;
    for (const QString &line : TestFiles::lines(path).mid(2))
        rowNumbers << line.section(';', 0, 0);
    // Row numbers restart at 0 in each group.
    QCOMPARE(rowNumbers, QString("0 1 2 3 0 1 2 3 4 5").split(' '));
}

void NvmDumpTest::missingRowKeyIsAnEmptyRow()
{
    EEPROM_GROUP_t *group = makeGroup("G", {1});
    group->rows.insert(2, makeGroup("H", {2})->rows.value(0));
    auto model = pageModel();
    model->insert_group(0, group);
    model->set_byte(0, 0, 0, 0x7E);
    const QString path = folder.filePath("gap.csv");

    QVERIFY(model->save_dump(path));
    // Key 1 is written as an empty row of zeros, and the row under key 2 is not written; the
    // loader takes the file back.
    QCOMPARE(TestFiles::lines(path).mid(2), (QStringList{"0;0x7e;0b01111110;0b00000000;0b00000000",
                                                "1;0x0;0b00000000;0b00000000;0b00000000"}));
    model->clear_values();
    QVERIFY(model->load_dump(path));
    QCOMPARE(int(model->get_byte(0, 0, 0)), 0x7E);
}

void NvmDumpTest::loadsEveryAcceptedForm_data()
{
    QTest::addColumn<QString>("file");

    QTest::newRow("as written") << "dump_valid.csv";
    QTest::newRow("CR LF line ends") << "dump_crlf.csv";
    QTest::newRow("hex without 0x") << "dump_no_prefix.csv";
    QTest::newRow("date not checked") << "dump_any_date.csv";
}

void NvmDumpTest::loadsEveryAcceptedForm()
{
    QFETCH(QString, file);

    auto model = fixtureModel();
    QVERIFY(model->load_dump(fixture(file)));
    QCOMPARE(bytes(*model), kFixtureBytes);
    QCOMPARE(model->item(0)->child(0, 1)->text(), QString("0x5A"));
}

void NvmDumpTest::failedLoadChangesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << "no_such_dump.csv" << kMissing;
    // An empty name makes fixture() return the data folder itself, which cannot be read as a dump.
    QTest::newRow("a folder") << "" << kMissing;
    // An empty file is rejected without any debug message.
    QTest::newRow("empty file") << "dump_empty.csv" << "";
    QTest::newRow("header in other case") << "dump_header_case.csv" << kHeader;
    QTest::newRow("other header") << "dump_header_other.csv" << kHeader;
    QTest::newRow("sixth column") << "dump_six_columns.csv" << kColumns;
    QTest::newRow("empty column") << "dump_empty_field.csv" << kColumns;
    QTest::newRow("blank line") << "dump_blank_line.csv" << kColumns;
    QTest::newRow("not hexadecimal") << "dump_bad_hex.csv" << kHex;
    // A hex value too wide for its row counts as a conversion error.
    QTest::newRow("value wider than its row") << "dump_too_wide.csv" << kHex;
    QTest::newRow("one row short") << "dump_short.csv" << kRows;
    QTest::newRow("one row too many") << "dump_long.csv" << kRows;
    // A file with only the header fails when the model has rows to fill.
    QTest::newRow("header only") << "dump_header_only.csv" << kRows;
}

void NvmDumpTest::failedLoadChangesNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, message);

    auto model = fixtureModel();
    fillBytes(*model, 0x11);
    const QVector<uchar> before = bytes(*model);
    const QString text = model->item(0)->child(0, 1)->text();

    // Cases with an empty message expect no log line at all.
    if (!message.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    QVERIFY(!model->load_dump(fixture(file)));
    QCOMPARE(bytes(*model), before);
    QCOMPARE(model->item(0)->child(0, 1)->text(), text);
}

void NvmDumpTest::modelWithoutGroups()
{
    auto model = pageModel();
    const QString path = folder.filePath("nothing.csv");
    QVERIFY(model->save_dump(path));
    QCOMPARE(TestFiles::lines(path).size(), 2);
    QVERIFY(model->load_dump(path));
    // A model without groups takes a header-only file as a complete dump; any row line is one row
    // too many.
    QVERIFY(model->load_dump(fixture("dump_header_only.csv")));

    QTest::ignoreMessage(QtDebugMsg, kRows);
    QVERIFY(!model->load_dump(fixture("dump_valid.csv")));
}

void NvmDumpTest::saveFailsWithoutFolder()
{
    auto model = fixtureModel();
    QTest::ignoreMessage(QtDebugMsg, kSaveOpen);
    QVERIFY(!model->save_dump(folder.filePath("missing/dump.csv")));
}

// A write that fails half-way reports failure and leaves the older dump and
// no partial file behind.
void NvmDumpTest::saveWriteErrorKeepsOlderFile()
{
    QTemporaryDir target;
    const QString path = target.filePath("dump.csv");
    auto model = pageModel();
    // Eight rows of three bytes make the dump far longer than 64 bytes.
    addGroups(*model, {{3, 3, 3, 3, 3, 3, 3, 3}});
    QVERIFY(model->save_dump(path));
    const QStringList older = TestFiles::lines(path);

    fillBytes(*model, 0x42);
    QTest::ignoreMessage(QtDebugMsg, kSaveWrite);
    {
        // The limit lives only in this block, and the save made under it must fail with the write
        // error.
        FileSizeLimit limit(64);
        QVERIFY(!model->save_dump(path));
    }
    QCOMPARE(TestFiles::lines(path), older);
    // No temporary or partial file is left beside the dump.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{"dump.csv"});
}

void NvmDumpTest::saveRefusesWriteProtectedFile()
{
    const QString path = folder.filePath("protected.csv");
    auto model = fixtureModel();
    QVERIFY(model->save_dump(path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    // Permissions may not bind every user, so the test is skipped when the file stays writable.
    if (QFileInfo(path).isWritable())
        QSKIP("this user may write to read-only files");
    QTest::ignoreMessage(QtDebugMsg, kSaveOpen);
    QVERIFY(!model->save_dump(path));
}

VOLTARIS_TEST_GUILESS_MAIN("nvmdump", NvmDumpTest)
#include "tst_nvmdump.moc"
