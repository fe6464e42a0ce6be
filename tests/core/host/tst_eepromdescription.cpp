// Which reader a device's EEPROM description goes through: the root's name
// and its children decide together.

#include "testregistry.h"
#include <eeprom/model_eeprom_root.h>
#include <host/session/eepromdescription.h>

#include <QDomDocument>
#include <QtTest>

// Each row pairs a description text with whether EepromDescription::read accepts it and the row
// count the model then holds.
class EepromDescriptionTest : public QObject
{
    Q_OBJECT

private slots:
    void dialect_data();
    void dialect();
};

void EepromDescriptionTest::dialect_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("rows");

    // field holds one Field with two Rows of one 8-bit Bits each, hence two rows. block holds one
    // BLOCK with one SFR register, read as one row.
    const QString field = R"(<Field name="F" number="0"><Row address="0x00">
        <Bits name="A" position="0" size="8"/></Row><Row address="0x01">
        <Bits name="B" position="0" size="8"/></Row></Field>)";
    const QString block = R"(<BLOCK><SFR><RSNAM>R</RSNAM><RPAGE>0</RPAGE><RMAP>0</RMAP>
        <BITS><BSNAM>A</BSNAM><BLOC>7:0</BLOC></BITS></SFR></BLOCK>)";
    // A description is read only when root name and child kind agree: EEPROMContent with a Field,
    // or HSFRFILE with a BLOCK.
    QTest::newRow("EEPROMContent with a Field") << "<EEPROMContent>" + field + "</EEPROMContent>" << true << 2;
    QTest::newRow("HSFRFILE with a BLOCK") << "<HSFRFILE>" + block + "</HSFRFILE>" << true << 1;
    QTest::newRow("EEPROMContent without a Field") << "<EEPROMContent>" + block + "</EEPROMContent>"
                                                   << false << 0;
    QTest::newRow("HSFRFILE without a BLOCK") << "<HSFRFILE>" + field + "</HSFRFILE>" << false << 0;
    QTest::newRow("another root") << "<LinFrameDescription>" + field + "</LinFrameDescription>"
                                  << false << 0;
    // Root names are compared case-sensitively.
    QTest::newRow("root name in lower case") << "<eepromcontent>" + field + "</eepromcontent>"
                                             << false << 0;
    // An empty string fails setContent, so documentElement() is a null element, which read refuses
    // without touching the model.
    QTest::newRow("empty element") << "" << false << 0;
}

// A description that is not read leaves the model as it was.
void EepromDescriptionTest::dialect()
{
    QFETCH(QString, description);
    QFETCH(bool, read);
    QFETCH(int, rows);

    QDomDocument document;
    document.setContent(description);
    // The model starts from four empty lists, so any rows afterwards come from the read.
    model_eeprom_root model({}, {}, {}, {});
    QSignalSpy finished(&model, &model_eeprom_root::readDOMFinished);

    QCOMPARE(EepromDescription::read(model, document.documentElement()), read);
    // readDOMFinished fires once per accepted read and never on a refused one.
    QCOMPARE(finished.size(), read ? 1 : 0);
    QCOMPARE(model.get_total_rows(), rows);
}

VOLTARIS_TEST_GUILESS_MAIN("eepromdescription", EepromDescriptionTest)
#include "tst_eepromdescription.moc"
