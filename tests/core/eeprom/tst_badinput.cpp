/*
 * Feeds the model broken input: truncated XML, unknown elements, out-of-range attributes and
 * random dump files. Each test checks that the model stays consistent. exercise drives a model
 * through filling, tree refresh, extreme decoding indexes, check-box mapping and a dump round
 * trip. registerRows and cells count the tree and the records separately, so tests can require
 * exactly one register row per cell.
 */
#include "testregistry.h"
#include "eeprom_test_support.h"
#include "templates/item_roles.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <climits>

using namespace EepromTest;

namespace {

// Reading, showing, editing and dumping whatever a reader made of a document
// must stay inside the model's memory and finish quickly.
void exercise(model_eeprom_root &model, const QString &dumpPath)
{
    fillBytes(model, 0xF0);
    model.update_items(-1);
    // Extremes of int and indexes far past any list of decodings. Each one is written into every
    // register's value column before update_model runs.
    const QList<int> indexes{INT_MIN, -1, 0, 7, 255, 1000000000, INT_MAX};
    for (int index : indexes) {
        for (int g = 0; g < model.rowCount(); ++g) {
            QStandardItem *group = model.item(g);
            for (int r = 0; group && r < group->rowCount(); ++r)
                for (int k = 0; k < group->child(r)->rowCount(); ++k)
                    group->child(r)->child(k, 1)->setData(index, DecodingIndexRole);
        }
        model.update_model(-1, -1);
    }
    model.get_checkbox_maps();
    // Rows wider than three bytes have no place in a dump: such a model saves
    // but does not load back, and then stays as it was.
    const QVector<uchar> values = bytes(model);
    QVERIFY(model.save_dump(dumpPath));
    model.clear_values();
    const bool loaded = model.load_dump(dumpPath);
    // A failed load must leave the cleared model all zero; a successful one must restore exactly
    // the saved bytes.
    QCOMPARE(bytes(model), loaded ? values : QVector<uchar>(values.size(), 0));
}

// Every register row of the tree stands for one cell of the records.
int registerRows(const model_eeprom_root &model)
{
    int rows = 0;
    for (int g = 0; g < model.rowCount(); ++g)
        rows += model.item(g)->rowCount();
    return rows;
}

int cells(const model_eeprom_root &model)
{
    int count = 0;
    for (int g = 0; g < model.get_group_count(); ++g)
        for (int key = 0; key < 256; ++key)
            count += model.get_row_size(g, uchar(key));
    return count;
}

QByteArray randomDump(QRandomGenerator &random)
{
    static const QByteArray alphabet = "0123456789abcdefx;\n\r\t #NVMContent";
    QByteArray bytes;
    // Half of the files use only characters found in dumps, so parsing gets past the first checks
    // more often.
    const bool structured = random.bounded(2) == 0;
    // Two files in three start with a header in the expected form.
    if (random.bounded(3) > 0)
        bytes = "NVM Content; Dump Created: now\nRow;Content hex;Byte 0;Byte 1;Byte 2\n";
    const int length = random.bounded(2048);
    for (int i = 0; i < length; ++i)
        bytes += structured ? alphabet.at(random.bounded(alphabet.size())) : char(random.bounded(256));
    return bytes;
}

} // namespace

class EepromBadInputTest : public QObject
{
    Q_OBJECT

private slots:
    void truncatedDocuments_data();
    void truncatedDocuments();
    void unknownElementsAreIgnored();
    void absurdAttributes_data();
    void absurdAttributes();
    void arbitraryBytesInDumps();

private:
    QTemporaryDir folder;
};

void EepromBadInputTest::truncatedDocuments_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<bool>("hsfr");
    QTest::addColumn<int>("groups");

    QTest::newRow("EEPROMContent") << "truncated_content.xml" << false << 1;
    QTest::newRow("HSFR") << "truncated_hsfr.xml" << true << 1;
}

// The parser keeps what it read before the document broke off; the readers
// take that part like any other document.
void EepromBadInputTest::truncatedDocuments()
{
    QFETCH(QString, fixtureName);
    QFETCH(bool, hsfr);
    QFETCH(int, groups);

    QFile file(fixture(fixtureName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    // setContent must fail on the truncated fixture, yet documentElement still returns the part
    // that was parsed.
    QVERIFY(!document.setContent(&file));
    auto model = pageModel();
    readContent(*model, "page_model.xml");
    hsfr ? model->read_HSFR(document.documentElement()) : model->readDOM(document.documentElement());
    QCOMPARE(model->get_group_count(), groups);
    QCOMPARE(registerRows(*model), cells(*model));
    exercise(*model, folder.filePath("truncated.csv"));
}

void EepromBadInputTest::unknownElementsAreIgnored()
{
    auto model = pageModel();
    readContent(*model, "unknown_elements.xml");
    QCOMPARE(model->get_group_count(), 1);
    QCOMPARE(model->item(0)->text(), QString("KNOWN"));
    QCOMPARE(model->get_row_count(0), 1);
    QCOMPARE(model->item(0)->child(0)->rowCount(), 1);
    QCOMPARE(model->item(0)->child(0)->child(0)->text(), QString("REAL"));
    // Decodings written inside unknown elements are not taken in.
    QVERIFY(model->item(0)->child(0)->child(0, 1)->data(DecodingTextsRole).toStringList().isEmpty());
}

void EepromBadInputTest::absurdAttributes_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<bool>("hsfr");

    QTest::newRow("EEPROMContent") << "absurd_content.xml" << false;
    QTest::newRow("HSFR") << "absurd_hsfr.xml" << true;
}

// Widths above 24 bits (up to 10^9), positions past the row, values of 10^9,
// binary numbers of 40 digits, row keys beyond a byte.
void EepromBadInputTest::absurdAttributes()
{
    QFETCH(QString, fixtureName);
    QFETCH(bool, hsfr);

    QElapsedTimer timer;
    timer.start();
    auto model = pageModel();
    hsfr ? readHsfr(*model, fixtureName) : readContent(*model, fixtureName);
    QCOMPARE(model->get_group_count(), 1);
    QCOMPARE(registerRows(*model), cells(*model));
    exercise(*model, folder.filePath("absurd.csv"));
    // The 10-second ceiling catches work sized by the absurd attribute values.
    QVERIFY2(timer.elapsed() < 10000, "absurd sizes must not cost time");
}

void EepromBadInputTest::arbitraryBytesInDumps()
{
    auto model = pageModel();
    readContent(*model, "page_model.xml");
    fillBytes(*model, 0x33);
    model->update_items(-1);
    const QVector<uchar> before = bytes(*model);
    const QString path = folder.filePath("random.csv");
    // A fixed seed makes every run feed the same 500 files.
    QRandomGenerator random(20240601);

    // An empty handler silences load_dump's debug messages for the loop; the previous handler is
    // restored afterwards.
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    for (int round = 0; round < 500; ++round) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(randomDump(random));
        file.close();
        // A rejected file must leave the bytes untouched. An accepted one may change them, so they
        // are refilled with the same values for the next round.
        if (!model->load_dump(path))
            QCOMPARE(bytes(*model), before);
        else
            fillBytes(*model, 0x33);
    }
    qInstallMessageHandler(previous);
}

VOLTARIS_TEST_GUILESS_MAIN("badinput", EepromBadInputTest)
#include "tst_badinput.moc"
