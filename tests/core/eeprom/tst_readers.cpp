/*
 * Tests the two XML readers that turn fixture documents into EEPROM groups: the content reader,
 * which yields a list of groups, and the HSFR reader, which yields one group. readGroups loads a
 * named fixture and sends it to either reader. The helpers then flatten the result into compact
 * strings (field layout per byte, decodings as key=value pairs), so each data row can state its
 * expectation as plain text. Later tests check group attributes and defaults, the merging of rows,
 * and that model readers emit readDOMFinished once and replace the groups loaded before.
 */
#include "testregistry.h"
#include "eeprom/eepromcontentreader.h"
#include "eeprom/hsfrreader.h"
#include "eeprom_test_support.h"

#include <QSignalSpy>

using namespace EepromTest;

namespace {

QList<EEPROM_GROUP_t *> readGroups(const QString &name, bool hsfr)
{
    QDomDocument document;
    const QDomElement root = fixtureRoot(name, document);
    // The HSFR reader returns a single group, which is wrapped here in a one-element list so both
    // readers feed the same helpers.
    return hsfr ? QList<EEPROM_GROUP_t *>{HsfrReader::read(root)} : EepromContentReader::read(root);
}

// "name:position:size" per field, blank-separated; bytes in byte-key order
// separated by " | ".
QString layoutOf(const EEPROM_GROUP_t &group, quint8 rowKey)
{
    QStringList byteTexts;
    // rows.value returns an empty container for a row key that is not there, so the layout is then
    // an empty string, as the "row without Bits" case expects.
    for (const EEPROM_CELL_t *cell : group.rows.value(rowKey)) {
        QStringList fieldTexts;
        for (const EEPROM_FIELD_t *field : cell->fields)
            fieldTexts << QStringLiteral("%1:%2:%3").arg(field->name).arg(field->position).arg(field->size);
        byteTexts << fieldTexts.join(' ');
    }
    return byteTexts.join(QStringLiteral(" | "));
}

// Searches every group, row and byte in iteration order and returns the first field with that
// name, or nullptr when none matches; callers QVERIFY the result before they dereference it.
const EEPROM_FIELD_t *findField(const QList<EEPROM_GROUP_t *> &groups, const QString &name)
{
    for (const EEPROM_GROUP_t *group : groups)
        for (const auto &row : group->rows)
            for (const EEPROM_CELL_t *cell : row)
                for (const EEPROM_FIELD_t *field : cell->fields)
                    if (field->name == name)
                        return field;
    return nullptr;
}

QString decodingsText(const QMap<int, QString> &decodings)
{
    QStringList texts;
    // QMap iterates in ascending key order, so a list written in reverse in the fixture still
    // prints as 0 before 1.
    for (auto it = decodings.cbegin(); it != decodings.cend(); ++it)
        texts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    return texts.join(';');
}

// Builds the text for a field whose decodings follow the pattern "v=0xhex - prefix v"; for example
// countingTexts("m", 2) gives "0=0x0 - m0;1=0x1 - m1".
QString countingTexts(const QString &prefix, int count)
{
    QStringList texts;
    for (int v = 0; v < count; ++v)
        texts << QString::number(v) + "=0x" + QString::number(v, 16) + " - " + prefix + QString::number(v);
    return texts.join(';');
}

} // namespace

class EepromReadersTest : public QObject
{
    Q_OBJECT

private slots:
    void packsFieldsByRunningWidth_data();
    void packsFieldsByRunningWidth();
    void decodings_data();
    void decodings();
    void fieldAttributes_data();
    void fieldAttributes();
    void groupAttributesAndDefaults();
    void rowsWithEqualAddressesMerge();
    void hsfrReadsOnlyTheFirstBlock();
    void modelReadersReplaceGroups_data();
    void modelReadersReplaceGroups();
};

void EepromReadersTest::packsFieldsByRunningWidth_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<bool>("hsfr");
    QTest::addColumn<int>("rowKey");
    QTest::addColumn<QString>("layout");

    // Fields fill a byte until their running width reaches 8 and then restart at position 0 of the
    // next byte: A0..A3 take 3+3+1+1 = 8 bits, so A4 opens byte 1.
    QTest::newRow("16-bit row") << "packing.xml" << false << 0
                                << "A0:0:3 A1:3:3 A2:6:1 A3:7:1 | A4:0:2 A5:2:1 A6:3:3 A7:6:2";
    // An 18-bit run spans three byte keys: 8, 8 and the 2 bits left over.
    QTest::newRow("18 bits in three bytes") << "packing.xml" << false << 1 << "B0:0:8 | B1:0:8 | B2:0:2";
    QTest::newRow("exact fill stays") << "packing.xml" << false << 2
                                      << "C0:0:6 C1:6:1 C2:7:1 | C3:0:6 C4:6:2 | C5:0:2";
    // D1 is wider than a byte and keeps its full size of 15 under a byte key of its own.
    QTest::newRow("wide field alone") << "packing.xml" << false << 3 << "D0:0:7 | D1:0:15 | D2:7:1";
    QTest::newRow("row without Bits") << "packing.xml" << false << 4 << "";
    QTest::newRow("HSFR sections form one row") << "hsfr.xml" << true << 1
                                                << "LOW:0:3 MODE:3:3 SINGLE:6:1 SWITCH:7:1 | HIGH:0:8";
    QTest::newRow("HSFR defaults") << "hsfr.xml" << true << 0 << "DEFAULT_LOC:0:1";
}

void EepromReadersTest::packsFieldsByRunningWidth()
{
    QFETCH(QString, fixtureName);
    QFETCH(bool, hsfr);
    QFETCH(int, rowKey);
    QFETCH(QString, layout);

    const QList<EEPROM_GROUP_t *> groups = readGroups(fixtureName, hsfr);
    // groups.first() is the only group from the HSFR reader and the first content group otherwise;
    // the row key is cast to quint8 because the rows map is keyed by quint8.
    QCOMPARE(layoutOf(*groups.first(), quint8(rowKey)), layout);
    // Byte keys run 0 .. n-1 without a gap.
    QCOMPARE(groups.first()->rows.value(quint8(rowKey)).keys().last(),
             quint8(groups.first()->row_size(quint8(rowKey)) - 1));
}

void EepromReadersTest::decodings_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<bool>("hsfr");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("decodings");

    // COMPLETE has one entry for each of the 8 values its width allows, printed with the fixture's
    // texts.
    const QString english = "0=0x0 - zero;1=0x1 - one;2=0x2 - two;3=0x3 - three;"
                            "4=0x4 - four;5=0x5 - five;6=0x6 - six;7=0x7 - seven";
    QTest::newRow("complete list") << "attributes.xml" << false << "COMPLETE" << english;
    // A list that is one entry short yields no decodings at all, so a partial list is dropped
    // instead of being kept in part.
    QTest::newRow("one entry short") << "attributes.xml" << false << "SEVEN" << "";
    QTest::newRow("no entries") << "attributes.xml" << false << "PLAIN" << "";
    QTest::newRow("listed in reverse") << "attributes.xml" << false << "REVERSED" << "0=0x0 - off;1=0x1 - on";
    // HSFR MODE gives its CVAL values in binary, and they become eight decodings for 0..7 with the
    // texts m0..m7.
    QTest::newRow("HSFR CVAL in binary") << "hsfr.xml" << true << "MODE" << countingTexts("m", 8);
    QTest::newRow("HSFR listed in reverse") << "hsfr.xml" << true << "SWITCH" << "0=0x0 - off;1=0x1 - on";
    QTest::newRow("HSFR without CODING") << "hsfr.xml" << true << "HIGH" << "";
}

void EepromReadersTest::decodings()
{
    QFETCH(QString, fixtureName);
    QFETCH(bool, hsfr);
    QFETCH(QString, field);
    QFETCH(QString, decodings);

    const EEPROM_FIELD_t *record = findField(readGroups(fixtureName, hsfr), field);
    QVERIFY(record);
    QCOMPARE(decodingsText(record->decodings), decodings);
}

void EepromReadersTest::fieldAttributes_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<bool>("hsfr");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<QString>("description");

    QTest::newRow("cached yes") << "attributes.xml" << false << "COMPLETE" << true << "eight values";
    // "YES" in capitals leaves the field uncached, so only the exact lowercase value turns caching
    // on.
    QTest::newRow("capital YES") << "attributes.xml" << false << "SEVEN" << false << "";
    QTest::newRow("cached missing") << "attributes.xml" << false << "PLAIN" << false << "";
    QTest::newRow("cached no") << "attributes.xml" << false << "REVERSED" << false << "";
    QTest::newRow("name missing") << "attributes.xml" << false << "X" << false << "";
    // HSFR fields are cached in both rows, whether or not they carry a description.
    QTest::newRow("HSFR always cached") << "hsfr.xml" << true << "LOW" << true << "lowest bits";
    QTest::newRow("HSFR without BLNAM") << "hsfr.xml" << true << "SINGLE" << true << "";
}

void EepromReadersTest::fieldAttributes()
{
    QFETCH(QString, fixtureName);
    QFETCH(bool, hsfr);
    QFETCH(QString, field);
    QFETCH(bool, cached);
    QFETCH(QString, description);

    const EEPROM_FIELD_t *record = findField(readGroups(fixtureName, hsfr), field);
    QVERIFY(record);
    QCOMPARE(record->cached, cached);
    QCOMPARE(record->description, description);
    // In every row and from both readers, a freshly read field has no value text yet, is editable
    // and is not disabled.
    QVERIFY(record->value_text.isEmpty());
    QVERIFY(record->editable);
    QVERIFY(!record->disabled);
}

void EepromReadersTest::groupAttributesAndDefaults()
{
    const QList<EEPROM_GROUP_t *> content = readGroups("attributes.xml", false);
    // attributes.xml yields four groups; the second has the name X and the number 0.
    QCOMPARE(content.size(), 4);
    QCOMPARE(content.at(0)->name, QString("DECODE"));
    QCOMPARE(int(content.at(0)->number), 7);
    QCOMPARE(content.at(1)->name, QString("X"));
    QCOMPARE(int(content.at(1)->number), 0);
    // The third and fourth groups each end up with a single row keyed 26.
    QCOMPARE(content.at(2)->rows.keys(), QList<quint8>{26});
    QCOMPARE(content.at(3)->rows.keys(), QList<quint8>{26});

    // A null DOM element still yields a group named OPTION with number 0 and no rows, so these
    // defaults do not depend on any document content.
    const EEPROM_GROUP_t *hsfr = HsfrReader::read(QDomElement());
    QCOMPARE(hsfr->name, QString("OPTION"));
    QCOMPARE(int(hsfr->number), 0);
    QVERIFY(hsfr->rows.isEmpty());
}

// A Row without address is row 0, so the later Row "0x00" replaces its byte.
void EepromReadersTest::rowsWithEqualAddressesMerge()
{
    const EEPROM_GROUP_t *group = readGroups("attributes.xml", false).at(1);
    // Only one row key remains, and its byte holds just the later field SECOND.
    QCOMPARE(group->rows.size(), 1);
    QCOMPARE(layoutOf(*group, 0), QString("SECOND:0:8"));
}

void EepromReadersTest::hsfrReadsOnlyTheFirstBlock()
{
    const EEPROM_GROUP_t *group = readGroups("hsfr.xml", true).first();
    // hsfr.xml yields only rows 0 and 1; nothing outside the first block reaches the group.
    QCOMPARE(group->rows.keys(), (QList<quint8>{0, 1}));
}

void EepromReadersTest::modelReadersReplaceGroups_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<bool>("hsfr");
    QTest::addColumn<QStringList>("groupTexts");

    QTest::newRow("EEPROMContent") << "page_model.xml" << false << QStringList{"CONFIG", "EXTRA"};
    QTest::newRow("HSFR") << "hsfr.xml" << true << QStringList{"OPTION"};
}

void EepromReadersTest::modelReadersReplaceGroups()
{
    QFETCH(QString, fixtureName);
    QFETCH(bool, hsfr);
    QFETCH(QStringList, groupTexts);

    auto model = pageModel();
    // The model is first loaded from packing.xml so that the second read has groups to replace.
    readContent(*model, "packing.xml");
    // The spy is attached after the first read, so it counts only the read under test.
    QSignalSpy finished(model.get(), &model_eeprom_root::readDOMFinished);

    if (hsfr)
        readHsfr(*model, fixtureName);
    else
        readContent(*model, fixtureName);

    QCOMPARE(finished.count(), 1);
    QCOMPARE(model->get_group_count(), groupTexts.size());
    QCOMPARE(model->rowCount(), groupTexts.size());
    for (int g = 0; g < groupTexts.size(); ++g)
        QCOMPARE(model->item(g)->text(), groupTexts.at(g));
    // Every byte is zero after replacement, so no value from the earlier load carries over into
    // the new groups.
    QCOMPARE(bytes(*model), QVector<uchar>(model->get_byte_count(), 0));
}

VOLTARIS_TEST_GUILESS_MAIN("readers", EepromReadersTest)
#include "tst_readers.moc"
