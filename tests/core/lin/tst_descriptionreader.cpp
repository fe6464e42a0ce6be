// Reading LIN frame descriptions into frame and field records.

#include "testregistry.h"
#include "lin/lindescriptionreader.h"
#include "linrecords.h"

#include <QtTest>

namespace {

// "value=text" for every entry of a field's value list, in ascending order.
QStringList listOf(const LIN_FIELD_t &field)
{
    // Each map entry becomes one "value=text" string, so one QCOMPARE against a QStringList checks
    // keys, texts and their order together.
    QStringList entries;
    for (const auto &entry : field.decodings)
        entries << QStringLiteral("%1=%2").arg(entry.first).arg(QString::fromStdString(entry.second));
    return entries;
}

// "key:name,name|key:name" for the field map of a frame.
QString layoutOf(const LIN_FRAME_t &frame)
{
    QStringList bytes;
    // The outer map's keys are the byte numbers and each value holds that byte's field pointers in
    // stored order; a byte without fields has no key and does not show up, as in "1:Fits|3:X".
    for (const auto &byteFields : frame.fields) {
        QStringList names;
        for (const LIN_FIELD_t *field : byteFields.second)
            names << QString::fromStdString(field->name);
        bytes << QStringLiteral("%1:%2").arg(byteFields.first).arg(names.join(QLatin1Char(',')));
    }
    return bytes.join(QLatin1Char('|'));
}

} // namespace

// Reads the shared fixture once per run and checks frames, fields and value lists against it; the
// empty-list and malformed cases read documents of their own.
class TestLinDescriptionReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void frames_data();
    void frames();
    void fields_data();
    void fields();
    void physicalValuesListEveryValue();
    void missingFrameList();
    void ruleBreakersStayInsideTheFrame();

private:
    const LIN_FIELD_t *field(int type, int frame, int byte, int index) const;

    // Filled once in initTestCase and freed in cleanupTestCase, so every test function reads the
    // same records and none of them may change them.
    QList<LIN_FRAME_t *> m_rx;
    QList<LIN_FRAME_t *> m_tx;
};

void TestLinDescriptionReader::initTestCase()
{
    const QDomDocument document = fixtureDocument(QStringLiteral("description.xml"));
    // The same root element is read twice, once per direction, and each call returns its own list
    // of newly read records.
    m_rx = LinDescriptionReader::readFrames(document.documentElement(), LinFrameRx);
    m_tx = LinDescriptionReader::readFrames(document.documentElement(), LinFrameTx);
}

void TestLinDescriptionReader::cleanupTestCase()
{
    // The records belong to the test once readFrames returns them, so both lists are freed
    // together after the last test.
    deleteFrames(m_rx + m_tx);
}

const LIN_FIELD_t *TestLinDescriptionReader::field(int type, int frame, int byte, int index) const
{
    // QList::value gives nullptr for an index out of range, and the count and size checks run
    // before at(), so an absent frame, byte or field makes the caller's QVERIFY fail instead of
    // std::map::at throwing.
    const LIN_FRAME_t *record = (type == LinFrameRx ? m_rx : m_tx).value(frame);
    if (!record || !record->fields.count(byte) || index >= int(record->fields.at(byte).size()))
        return nullptr;
    return record->fields.at(byte).at(index);
}

void TestLinDescriptionReader::frames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("received");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("layout");

    // The first column picks m_rx or m_tx by comparison with LinFrameRx and is also matched
    // against each record's type; in these rows TX records start with received_count equal to
    // their size.
    QTest::newRow("RX with 0x identifier, joined and skipped bytes")
        << 0 << 0 << "Control" << 0xE9 << 2 << 0 << "" << "0:Enable,Spare,Mode|1:Voltage,Latch";
    QTest::newRow("RX without name, identifier without 0x")
        << 0 << 1 << "X" << 0x3C << 1 << 0 << "" << "0:Wake";
    QTest::newRow("TX of two bytes") << 1 << 0 << "Status" << 0x7D << 2 << 2
                                     << "LIN TX frame not yet fully received" << "0:Fault,Temp|1:Load";
    QTest::newRow("TX of one byte") << 1 << 1 << "Short" << 0x3D << 1 << 1 << "" << "";
}

void TestLinDescriptionReader::frames()
{
    QFETCH(int, type);
    QFETCH(int, frame);
    QFETCH(QString, name);
    QFETCH(int, id);
    QFETCH(int, size);
    QFETCH(int, received);
    QFETCH(QString, status);
    QFETCH(QString, layout);

    QCOMPARE(m_rx.size(), 2);                           // the frame of 9 bytes is skipped
    QCOMPARE(m_tx.size(), 2);
    const LIN_FRAME_t *record = (type == LinFrameRx ? m_rx : m_tx).at(frame);
    QCOMPARE(record->type, type);
    QCOMPARE(QString::fromStdString(record->name), name);
    QCOMPARE(int(record->id), id);
    QCOMPARE(int(record->size), size);
    QCOMPARE(int(record->received_count), received);
    QCOMPARE(QString::fromStdString(record->status), status);
    QCOMPARE(layoutOf(*record), layout);
    // Whatever the fixture says, each record starts with sync byte 0x55, checksum 0 and 19200
    // baud.
    QCOMPARE(int(record->synch_byte), 0x55);
    QCOMPARE(int(record->checksum), 0);
    QCOMPARE(int(record->baudrate), 19200);
    // All of data is checked, not just the first size bytes, so bytes past the frame's size must
    // also start at 0.
    for (uint8_t byte : record->data)
        QCOMPARE(int(byte), 0);
}

void TestLinDescriptionReader::fields_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("list");

    // position and size give a field's bit offset and width inside its byte; a 1-bit field without
    // decodings gets the two-entry Unset/Set list.
    QTest::newRow("1 bit, no decodings: Unset/Set")
        << 0 << 0 << 0 << 0 << 0 << 1 << false << true << "Regulation on"
        << QStringList{"0=0x0 - Unset", "1=0x1 - Set"};
    // As the row name says, a decoding given in another case is not read, so this 3-bit field
    // falls back to the same two-entry list a 1-bit field gets.
    QTest::newRow("only a decoding in another case counts as none")
        << 0 << 0 << 0 << 1 << 1 << 3 << true << true << ""
        << QStringList{"0=0x0 - Unset", "1=0x1 - Set"};
    // Keys come out ascending and hex is lower case, so 10 gives 0xa; the four expected entries
    // are all that remain of the decodings the row name lists.
    QTest::newRow("decodings: case, empty, repeated and out of range")
        << 0 << 0 << 0 << 2 << 4 << 4 << false << true << "Mode select"
        << QStringList{"0=0x0 - Off", "3=0x3 - Low - Eco", "5=0x5 - Mid", "10=0xa - Boost"};
    QTest::newRow("second element of the same byte")
        << 0 << 0 << 1 << 1 << 7 << 1 << false << true << ""
        << QStringList{"0=0x0 - Unset", "1=0x1 - Set"};
    QTest::newRow("TX field is not editable")
        << 1 << 0 << 0 << 0 << 0 << 1 << false << false << "Any fault"
        << QStringList{"0=0x0 - Unset", "1=0x1 - Set"};
    // Where a field has both a physical value and a decoding, only the decoded value 0 is listed.
    QTest::newRow("physical value and decoding: decoded values only")
        << 1 << 0 << 0 << 1 << 0 << 8 << false << false << ""
        << QStringList{"0=0x00 - -40C - Invalid"};
    QTest::newRow("TX decoding") << 1 << 0 << 1 << 0 << 0 << 4 << false << false << ""
                                 << QStringList{"2=0x2 - Half"};
}

void TestLinDescriptionReader::fields()
{
    QFETCH(int, type);
    QFETCH(int, frame);
    QFETCH(int, byte);
    QFETCH(int, index);
    QFETCH(int, position);
    QFETCH(int, size);
    QFETCH(bool, disabled);
    QFETCH(bool, editable);
    QFETCH(QString, description);
    QFETCH(QStringList, list);

    // field() returns nullptr rather than throwing, so a missing record stops the row here.
    const LIN_FIELD_t *record = field(type, frame, byte, index);
    QVERIFY(record);
    QCOMPARE(int(record->byte), byte);
    QCOMPARE(int(record->position), position);
    QCOMPARE(int(record->size), size);
    QCOMPARE(record->disabled, disabled);
    QCOMPARE(record->editable, editable);
    QCOMPARE(QString::fromStdString(record->description), description);
    QCOMPARE(listOf(*record), list);
    QVERIFY(record->value_text.empty());
    // count and max are checked through their sum, while min must equal the field's top value,
    // e.g. (1 << 4) - 1 = 15 for the 4-bit Mode field.
    QCOMPARE(record->count + record->max, 0);
    QCOMPARE(int(record->min), (1 << size) - 1);   // starts at the largest value, so it can move
}

void TestLinDescriptionReader::physicalValuesListEveryValue()
{
    // Byte key 1, first field: the Voltage field in the RX frame's layout.
    const LIN_FIELD_t *voltage = field(LinFrameRx, 0, 1, 0);
    QVERIFY(voltage);
    // One entry for every value from 0 to 63, each 0.1V above the last: 10.6 + 3 × 0.1 = 10.9 and
    // 10.6 + 63 × 0.1 = 16.9.
    QCOMPARE(int(voltage->decodings.size()), 64);
    QCOMPARE(QString::fromStdString(voltage->decodings.at(0)), QStringLiteral("0x0 - 10.6V"));
    QCOMPARE(QString::fromStdString(voltage->decodings.at(3)), QStringLiteral("0x3 - 10.9V"));
    QCOMPARE(QString::fromStdString(voltage->decodings.at(63)), QStringLiteral("0x3f - 16.9V"));
    QVERIFY(voltage->editable);
}

void TestLinDescriptionReader::missingFrameList()
{
    QDomDocument document;
    // A description with no RX frame list, and a null element, each read as an empty list rather
    // than a failure.
    QVERIFY(document.setContent(QStringLiteral("<LinFrameDescription><TxFrames/></LinFrameDescription>")));
    QVERIFY(LinDescriptionReader::readFrames(document.documentElement(), LinFrameRx).isEmpty());
    QVERIFY(LinDescriptionReader::readFrames(QDomElement(), LinFrameTx).isEmpty());
}

// Unreadable numbers read as 0; frames of more than 8 bytes, byte numbers
// outside 1 to 8, fields that leave their byte and decodings beyond the
// field's width are dropped.
void TestLinDescriptionReader::ruleBreakersStayInsideTheFrame()
{
    const QDomDocument document = fixtureDocument(QStringLiteral("malformed_description.xml"));
    const QList<LIN_FRAME_t *> frames = LinDescriptionReader::readFrames(document.documentElement(), LinFrameRx);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(QString::fromStdString(frames.at(0)->name), QStringLiteral("HugeBytes"));
    // The frame named HugeBytes stays in the list, with its size and id both read as 0.
    QCOMPARE(int(frames.at(0)->size), 0);
    QCOMPARE(int(frames.at(0)->id), 0);

    const LIN_FRAME_t *kept = frames.at(1);
    QCOMPARE(int(kept->size), 0);
    // Only byte keys 1 and 3 are left, each holding one field.
    QCOMPARE(layoutOf(*kept), QStringLiteral("1:Fits|3:X"));
    // The decoding whose value cannot be read is kept under value 0.
    QCOMPARE(listOf(*kept->fields.at(1).at(0)), QStringList{"0=0x0 - NotANumber"});
    QCOMPARE(listOf(*kept->fields.at(3).at(0)), (QStringList{"0=0x00 - Unset", "1=0x01 - Set"}));
    // These records are not part of m_rx or m_tx, so this test frees them itself.
    deleteFrames(frames);
}

VOLTARIS_TEST_GUILESS_MAIN("descriptionreader", TestLinDescriptionReader)
#include "tst_descriptionreader.moc"
