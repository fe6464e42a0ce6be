/*
 * Tests the model's byte accessors and its check-box map. Bytes are addressed either by group, row
 * key and byte, or by a running index over all bytes, group after group and row after row. Absent
 * keys read as zero, and writes to them are dropped. Further tests cover get_checkbox_maps
 * mirroring the tree's check states, clear_values zeroing bytes while keeping the tree, and copies
 * sharing their records with the source.
 */
#include "testregistry.h"
#include "eeprom_test_support.h"
#include "templates/item_roles.h"

using namespace EepromTest;

class EepromAccessorsTest : public QObject
{
    Q_OBJECT

private slots:
    void rowValueIsLittleEndian_data();
    void rowValueIsLittleEndian();
    void absentKeysReadZeroAndIgnoreWrites();
    void countsRowsOverGroups();
    void runningPositions_data();
    void runningPositions();
    void missingRowKeyCountsAsEmptyRow();
    void checkboxMapFollowsTree_data();
    void checkboxMapFollowsTree();
    void checkboxMapIsAValue();
    void clearValuesKeepsTreeAndChecks();
    void copySharesRecords();
};

void EepromAccessorsTest::rowValueIsLittleEndian_data()
{
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<qint32>("value");

    QTest::newRow("one byte") << QList<int>{0xAB} << qint32(0xAB);
    QTest::newRow("16 bits") << QList<int>{0x34, 0x12} << qint32(0x1234);
    // Byte 0 is the least significant, so cells CC BB AA give 0xAABBCC.
    QTest::newRow("24 bits") << QList<int>{0xCC, 0xBB, 0xAA} << qint32(0xAABBCC);
}

void EepromAccessorsTest::rowValueIsLittleEndian()
{
    QFETCH(QList<int>, cells);
    QFETCH(qint32, value);

    auto model = bareModel();
    model->insert_group(0, makeGroup("G", {cells.size()}));
    for (int b = 0; b < cells.size(); ++b)
        model->set_byte(0, 0, uchar(b), uchar(cells.at(b)));
    QCOMPARE(model->get_row_size(0, 0), cells.size());
    QCOMPARE(model->get_row_value(0, 0), value);
}

void EepromAccessorsTest::absentKeysReadZeroAndIgnoreWrites()
{
    auto model = bareModel();
    model->insert_group(0, makeGroup("G", {2}));
    model->set_byte(0, 0, 0, 0x11);
    model->set_byte(0, 0, 1, 0x22);

    // Row 9, byte 7 of row 0, and group 3 do not exist. These writes must neither add rows nor
    // change the stored bytes.
    model->set_byte(0, 9, 0, 0x55);
    model->set_byte(0, 0, 7, 0x66);
    model->set_byte(3, 0, 0, 0x77);

    QCOMPARE(model->get_row_size(0, 9), 0);
    QCOMPARE(model->get_row_value(0, 9), 0);
    QCOMPARE(model->get_byte(0, 9, 0), uchar(0));
    QCOMPARE(model->get_byte(0, 0, 7), uchar(0));
    QCOMPARE(model->get_row_count(0), 1);
    QCOMPARE(model->get_row_size(0, 0), 2);
    QCOMPARE(bytes(*model), (QVector<uchar>{0x11, 0x22}));
}

void EepromAccessorsTest::countsRowsOverGroups()
{
    auto model = bareModel();
    addGroups(*model, {{1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}});
    QCOMPARE(model->get_group_count(), 2);
    QCOMPARE(model->get_row_count(0), 4);
    QCOMPARE(model->get_row_count(1), 6);
    // The groups hold 4 and 6 rows; the bytes add up to 4×1 + 6×2 = 16.
    QCOMPARE(model->get_total_rows(), 10);
    QCOMPARE(model->get_byte_count(), 16);
}

void EepromAccessorsTest::runningPositions_data()
{
    QTest::addColumn<QList<QList<int>>>("layout");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVector<uchar>>("expected");

    const QList<QList<int>> twoRows{{2, 2}};
    // Running index 2 skips row 0's two bytes and lands on row 1, byte 0.
    QTest::newRow("row 1, byte 0") << twoRows << 2 << QVector<uchar>{0, 0, 0xEE, 0};
    QTest::newRow("first byte") << twoRows << 0 << QVector<uchar>{0xEE, 0, 0, 0};
    // Indexes outside 0 to count−1 change no byte.
    QTest::newRow("one past the end") << twoRows << 4 << QVector<uchar>{0, 0, 0, 0};
    QTest::newRow("negative") << twoRows << -1 << QVector<uchar>{0, 0, 0, 0};
    // Group 0 holds 1 + 2 = 3 bytes, so index 3 is group 1's first byte, the fourth of six.
    QTest::newRow("into the next group") << QList<QList<int>>{{1, 2}, {3}} << 3
                                         << QVector<uchar>{0, 0, 0, 0xEE, 0, 0};
}

void EepromAccessorsTest::runningPositions()
{
    QFETCH(QList<QList<int>>, layout);
    QFETCH(int, index);
    QFETCH(QVector<uchar>, expected);

    auto model = bareModel();
    addGroups(*model, layout);
    QCOMPARE(model->get_byte_count(), expected.size());
    model->set_byte_at(index, 0xEE);
    QCOMPARE(bytes(*model), expected);
}

// Rows are walked by key 0 .. count - 1: a gap counts as an empty row and
// the key past the count is never reached.
void EepromAccessorsTest::missingRowKeyCountsAsEmptyRow()
{
    EEPROM_GROUP_t *group = makeGroup("G", {1});
    // Borrows a 2-byte row from a throwaway group and puts it under key 2, leaving key 1 unset.
    group->rows.insert(2, makeGroup("H", {2})->rows.value(0));
    auto model = bareModel();
    model->insert_group(0, group);

    QCOMPARE(model->get_row_count(0), 2);
    QCOMPARE(model->get_row_size(0, 1), 0);
    QCOMPARE(model->get_byte_count(), 1);
    // Only one byte is counted, so index 1 is past the end and the row at key 2 stays zero.
    model->set_byte_at(1, 0x99);
    QCOMPARE(model->get_row_value(0, 2), 0);
}

void EepromAccessorsTest::checkboxMapFollowsTree_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("checked");

    QTest::newRow("checked") << int(Qt::Checked) << 1;
    QTest::newRow("partially checked") << int(Qt::PartiallyChecked) << 0;
    QTest::newRow("unchecked") << int(Qt::Unchecked) << 0;
}

void EepromAccessorsTest::checkboxMapFollowsTree()
{
    QFETCH(int, state);
    QFETCH(int, checked);

    auto model = pageModel();
    addGroups(*model, {{2, 2}, {1}});
    // Group 0's third register row is the cell at row 1, byte 0, which is the third entry of the
    // map.
    model->item(0)->child(2)->setCheckState(Qt::CheckState(state));

    const t_checkbox_map map = model->get_checkbox_maps();
    // Only Qt::Checked gives 1; a partially checked box counts as unchecked. The last entry is
    // group 1's single byte.
    const QList<QList<int>> expected{{0, 0, 0}, {0, 1, 0}, {1, 0, checked}, {1, 1, 0}, {0, 0, 0}};
    QCOMPARE(map.size(), expected.size());
    for (int i = 0; i < map.size(); ++i) {
        const t_checkbox_entry &entry = map.at(i);
        QCOMPARE((QList<int>{entry.row_key, entry.byte_key, entry.checked}), expected.at(i));
        QCOMPARE(entry.reserved, 0);
        QCOMPARE(entry.result, false);
    }
}

void EepromAccessorsTest::checkboxMapIsAValue()
{
    t_checkbox_map map;
    t_checkbox_entry entry;
    entry.checked = 1;
    map.append(entry);
    // Copying the map copies its entries, so setting result in the copy leaves the original entry
    // false.
    t_checkbox_map copy = map;
    copy[0].result = true;
    QCOMPARE(map.at(0).result, false);
    QCOMPARE(copy.at(0).result, true);
}

void EepromAccessorsTest::clearValuesKeepsTreeAndChecks()
{
    auto model = pageModel();
    readContent(*model, "page_model.xml");
    fillBytes(*model, 1);
    // update_items(-1) rewrites the tree from the bytes, so the texts and decodings exist before
    // clear_values runs.
    model->update_items(-1);
    QStandardItem *registerRow = model->item(0)->child(0);
    registerRow->setCheckState(Qt::Checked);
    const QVariant decodings = registerRow->child(1, 1)->data(DecodingTextsRole);

    model->clear_values();

    QCOMPARE(bytes(*model), QVector<uchar>(model->get_byte_count(), 0));
    QCOMPARE(registerRow->checkState(), Qt::Checked);
    QCOMPARE(registerRow->child(1, 1)->data(DecodingTextsRole), decodings);
    // The value column of the first register is rewritten to show the zeroed byte.
    QCOMPARE(model->item(0)->child(0, 1)->text(), QString("0x00"));
}

void EepromAccessorsTest::copySharesRecords()
{
    auto source = pageModel();
    readContent(*source, "page_model.xml");
    source->item(0)->child(1)->setCheckState(Qt::Checked);

    auto copy = std::make_unique<model_eeprom_root>(*source);
    QCOMPARE(copy->get_group_count(), source->get_group_count());
    QCOMPARE(copy->rowCount(), source->rowCount());
    QCOMPARE(copy->item(0)->rowCount(), source->item(0)->rowCount());
    // The copy's tree starts unchecked and without a parent, even though the source row was
    // checked.
    QCOMPARE(copy->item(0)->child(1)->checkState(), Qt::Unchecked);
    QVERIFY(copy->parent() == nullptr);

    // The records are shared: a byte written through the copy shows in the source, and it stays
    // there after the copy is destroyed.
    copy->set_byte(0, 3, 1, 0xA5);
    QCOMPARE(source->get_byte(0, 3, 1), uchar(0xA5));
    copy.reset();

    QCOMPARE(source->get_byte(0, 3, 1), uchar(0xA5));
    source->update_items(-1);
    QCOMPARE(source->item(0)->child(3, 1)->text(), QString("0xA5"));
}

VOLTARIS_TEST_GUILESS_MAIN("accessors", EepromAccessorsTest)
#include "tst_accessors.moc"
