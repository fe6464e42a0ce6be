/*
 * Checks the EepromPositions helpers against a model read from a two-group fixture. positionList
 * must give one entry per byte, in row and byte order, group after group, and rowWords must give
 * one number per row. TwoGroupModel loads the fixture in its constructor. If the file fails to
 * open or parse, the model stays empty, and the group-count check below then fails.
 */
#include "testregistry.h"
#include "eeprompositions.h"
#include "eeprom/model_eeprom_root.h"

#include <QtTest>

#include <QDomDocument>

namespace {

// Group FIRST: row 0 of three bytes, row 1 of two; group SECOND: row 0 of two.
class TwoGroupModel
{
public:
    TwoGroupModel()
    {
        QFile file(QStringLiteral(VOLTARIS_TEST_DATA_DIR "/two_groups.xml"));
        QDomDocument document;
        if (file.open(QIODevice::ReadOnly) && document.setContent(&file))
            model.readDOM(document.documentElement());
    }

    // Built with four empty string lists, as EepromTest::bareModel builds it, so only the records
    // take part.
    model_eeprom_root model{QStringList(), QStringList(), QStringList(), QStringList()};
};

struct Position {
    int row;
    int byte;
};

} // namespace

class TestEepromPositions : public QObject
{
    Q_OBJECT

private slots:
    void positionsFollowTheDescription();
    void rowWordsHoldWholeRows();
    void emptyModel();
};

void TestEepromPositions::positionsFollowTheDescription()
{
    TwoGroupModel fixture;
    QCOMPARE(fixture.model.get_group_count(), 2);

    const t_checkbox_map positions = EepromPositions::positionList(fixture.model);

    // No check box of the tree is set: the list comes from the rows and bytes.
    const QVector<Position> expected{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {0, 0}, {0, 1}};
    QCOMPARE(positions.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const t_checkbox_entry &entry = positions.at(i);
        // Every entry comes out checked although no box in the tree is set. get_checkbox_maps, by
        // contrast, reports the tree's check state.
        QCOMPARE(entry.checked, 1);
        QCOMPARE(entry.row_key, expected.at(i).row);
        QCOMPARE(entry.byte_key, expected.at(i).byte);
        QCOMPARE(entry.reserved, 0);
        QCOMPARE(entry.result, false);
    }
}

void TestEepromPositions::rowWordsHoldWholeRows()
{
    TwoGroupModel fixture;
    model_eeprom_root &model = fixture.model;
    model.set_byte(0, 0, 0, 0x34);
    model.set_byte(0, 0, 1, 0x12);
    model.set_byte(0, 0, 2, 0x03);
    model.set_byte(0, 1, 0, 0xCD);
    model.set_byte(0, 1, 1, 0xAB);
    model.set_byte(1, 0, 0, 0x01);
    model.set_byte(1, 0, 1, 0x02);

    // Each row's bytes are read little-endian into one word. Row 0's bytes 34 12 03 give 0x031234
    // and row 1's CD AB give 0xABCD. Group SECOND's single row follows as 0x0201.
    const QList<quint32> expected{0x031234, 0xABCD, 0x0201};
    QCOMPARE(EepromPositions::rowWords(model), expected);
}

void TestEepromPositions::emptyModel()
{
    // With no groups, both helpers return empty lists rather than failing.
    const model_eeprom_root model{QStringList(), QStringList(), QStringList(), QStringList()};
    QVERIFY(EepromPositions::positionList(model).isEmpty());
    QVERIFY(EepromPositions::rowWords(model).isEmpty());
}

VOLTARIS_TEST_GUILESS_MAIN("eeprompositions", TestEepromPositions)
#include "tst_eeprompositions.moc"
