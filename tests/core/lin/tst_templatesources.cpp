// Column templates expanded against the frame, byte and field rows of the LIN
// models, including the rule for not yet received bytes that differs between
// the frame model and the batch model.

#include "testregistry.h"
#include "lin/linbytetemplatesource.h"
#include "lin/linfieldtemplatesource.h"
#include "lin/linframetemplatesource.h"
#include "linrecords.h"
#include "templates/template_expander.h"

#include <QtTest>

namespace {

// Eight parts, one per data-byte code 259 to 266, each in brackets with the ? flag, so a byte not
// yet received shows as "-" and a hidden byte drops together with its brackets.
const char *const kBatchData =
    "[{?0x{259x}}]%%%[{?0x{260x}}]%%%[{?0x{261x}}]%%%[{?0x{262x}}]%%%"
    "[{?0x{263x}}]%%%[{?0x{264x}}]%%%[{?0x{265x}}]%%%[{?0x{266x}}]";

// Builds a frame of the given type with size and received_count set and the leading data bytes
// copied in list order; data bytes past the list are not touched here.
LIN_FRAME_t frameOf(int type, int size, int received, std::initializer_list<uint8_t> bytes)
{
    LIN_FRAME_t frame(type);
    frame.size = static_cast<uint8_t>(size);
    frame.received_count = static_cast<uint8_t>(received);
    int i = 0;
    for (uint8_t byte : bytes)
        frame.data[i++] = byte;
    return frame;
}

} // namespace

class TestLinTemplateSources : public QObject
{
    Q_OBJECT

private slots:
    void frameRows_data();
    void frameRows();
    void statusIsShownOnce();
    void byteRows_data();
    void byteRows();
    void fieldRows_data();
    void fieldRows();
    void statisticsFollowEveryExpansion();
};

void TestLinTemplateSources::frameRows_data()
{
    QTest::addColumn<QString>("cellTemplate");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("received");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("frameModel");
    QTest::addColumn<QString>("batchModel");

    const QString title = QStringLiteral("{{273}}%%% - {0x{256x}}");
    const QString data = QLatin1String(kBatchData);
    // Both models print the name and then the identifier 0xE9 that frameRows sets on every frame,
    // in two hex digits.
    QTest::newRow("name and identifier") << title << 0 << 2 << 0 << "RX" << "RX - 0xE9" << "RX - 0xE9";
    QTest::newRow("TX, one of two received") << data << 1 << 2 << 1 << "" << "[0x12][-]" << "[0x12][-]";
    // Type 0 with nothing received: the frame model shows both bytes as not yet received, while
    // the batch model ignores received_count for this type and shows 0x12 and 0x34.
    QTest::newRow("RX bytes: counted only by the frame model")
        << data << 0 << 2 << 0 << "" << "[-][-]" << "[0x12][0x34]";
    // Type 5 with one byte received: the frame model applies received_count to every type and
    // shows byte 1 as "-", the batch model ignores it as for type 0.
    QTest::newRow("other type counts like TX in the frame model only")
        << data << 5 << 2 << 1 << "" << "[0x12][-]" << "[0x12][0x34]";
    QTest::newRow("received zero byte") << "[{?0x{261x}}]" << 1 << 3 << 3 << "" << "[0x00]" << "[0x00]";
    // Size 2 hides byte index 2 even though received is 8, and the whole part, literal angle
    // brackets included, expands to nothing.
    QTest::newRow("byte beyond size vanishes with its brackets")
        << "<{0x{261x}}>" << 0 << 2 << 8 << "" << "" << "";
    // Any type other than 0 reads as TX here.
    QTest::newRow("direction of another type") << "{{258}}" << 5 << 0 << 0 << "" << "TX" << "TX";
    QTest::newRow("direction RX") << "{{258}}" << 0 << 0 << 0 << "" << "RX" << "RX";
    QTest::newRow("synch, size, checksum") << "{{269x}}/%%%{{257}}/%%%{{270x}}" << 0 << 2 << 0 << ""
                                           << "55/2/00" << "55/2/00";
    QTest::newRow("unknown code as hex") << "{0x{267x}}" << 0 << 0 << 0 << "" << "0x00" << "0x00";
    // The name "12" is read as decimal and printed as two hex digits, 0C; a name that is not a
    // number, as in the next row, prints as 00.
    QTest::newRow("decimal name as hex") << "{{273x}}" << 0 << 0 << 0 << "12" << "0C" << "0C";
    QTest::newRow("other name as hex") << "{{273x}}" << 0 << 0 << 0 << "Ctl" << "00" << "00";
    // An empty template and a lone separator both yield an empty string.
    QTest::newRow("empty template") << "" << 0 << 2 << 0 << "" << "" << "";
    QTest::newRow("separator only") << "%%%" << 0 << 2 << 0 << "" << "" << "";
}

void TestLinTemplateSources::frameRows()
{
    QFETCH(QString, cellTemplate);
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(int, received);
    QFETCH(QString, name);
    QFETCH(QString, frameModel);
    QFETCH(QString, batchModel);

    // Every row uses the same three bytes, 0x12, 0x34 and 0x00, so only type, size and received
    // change the data columns.
    LIN_FRAME_t frame = frameOf(type, size, received, {0x12, 0x34, 0x00});
    frame.id = 0xE9;
    frame.name = name.toStdString();
    // The same frame is expanded twice: EveryFrameCounts gives the frame model's result and
    // TxFrameCounts the batch model's, and the two differ only in which types honour
    // received_count.
    LinFrameTemplateSource frameSource(frame, LinFrameTemplateSource::EveryFrameCounts);
    QCOMPARE(expand_template(cellTemplate, frameSource), frameModel);
    LinFrameTemplateSource batchSource(frame, LinFrameTemplateSource::TxFrameCounts);
    QCOMPARE(expand_template(cellTemplate, batchSource), batchModel);
}

void TestLinTemplateSources::statusIsShownOnce()
{
    LIN_FRAME_t frame(LinFrameTx);
    frame.status = "Debug Frame";
    LinFrameTemplateSource source(frame, LinFrameTemplateSource::TxFrameCounts);
    QCOMPARE(expand_template(QStringLiteral("<{{271}}>"), source), QStringLiteral("<Debug Frame>"));
    // Expanding the status code clears frame.status through the source built on it, so the second
    // expansion finds an empty text and yields "<>".
    QVERIFY(frame.status.empty());
    QCOMPARE(expand_template(QStringLiteral("<{{271}}>"), source), QStringLiteral("<>"));
}

void TestLinTemplateSources::byteRows_data()
{
    QTest::addColumn<QString>("cellTemplate");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("index") << "Byte {{296}}" << 0 << 7 << "Byte 0";
    QTest::newRow("hex value") << "{0x{297x}}" << 1 << 5 << "0x05";
    // The byte source applies the zero rule: zero in hex prints as 0x0, while 5 keeps two digits
    // as 0x05.
    QTest::newRow("zero keeps its own form") << "{0x{297x}}" << 1 << 0 << "0x0";
    QTest::newRow("ten") << "Byte {{296}}%%% - {0x{297x}}" << 1 << 10 << "Byte 1 - 0x0A";
    QTest::newRow("decimal value") << "{{297}}" << 7 << 200 << "200";
    // A code the byte source does not know yields an empty value, so only the literal angle
    // brackets remain.
    QTest::newRow("unknown code") << "<{{256x}}>" << 1 << 5 << "<>";
}

void TestLinTemplateSources::byteRows()
{
    QFETCH(QString, cellTemplate);
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(QString, expected);

    LIN_FRAME_t frame;
    frame.data[index] = static_cast<uint8_t>(value);
    LinByteTemplateSource source(frame, index);
    QCOMPARE(expand_template(cellTemplate, source), expected);
}

void TestLinTemplateSources::fieldRows_data()
{
    QTest::addColumn<QString>("cellTemplate");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("expected");

    QTest::newRow("name") << "{{278}}:" << "Mode" << 4 << 4 << 0x30 << "Mode:";
    QTest::newRow("decimal name as hex") << "{{278x}}" << "12" << 0 << 1 << 0 << "0C";
    QTest::newRow("other name as hex") << "{{278x}}" << "Mode" << 0 << 1 << 0 << "Mode";
    // The field at position 4, size 4 reads the upper half of 0x3F, which is 3; 3 is among the
    // listed values {0, 3, 10}, so the text is "v3".
    QTest::newRow("listed value text") << "{{279}}" << "Mode" << 4 << 4 << 0x3F << "v3";
    // 0x9F gives 9, which is not listed, so the value text is empty and only "<>" remains.
    QTest::newRow("unlisted value text") << "<{{279}}>" << "Mode" << 4 << 4 << 0x9F << "<>";
    QTest::newRow("value") << "{{277}}" << "Mode" << 4 << 4 << 0xA0 << "10";
    // 0x0F gives 0 in the upper half, and the field source's zero rule prints it in hex as 0x0.
    QTest::newRow("zero value, hex") << "{0x{277x}}" << "Mode" << 4 << 4 << 0x0F << "0x0";
    QTest::newRow("unknown code") << "<{{280}}>" << "Mode" << 4 << 4 << 0x30 << "<>";
    // A count is shown only for a 1-bit field; bit 7 of 0x80 is set and this fresh field has been
    // read once, so it reads 1, while min and max stay empty for such a field.
    QTest::newRow("count of a 1-bit field") << "{{283}}" << "Bit" << 7 << 1 << 0x80 << "1";
    QTest::newRow("count of a wider field") << "<{{283}}>" << "Mode" << 4 << 4 << 0x30 << "<>";
    QTest::newRow("min of a 1-bit field") << "<{{281}}>" << "Bit" << 7 << 1 << 0x80 << "<>";
    QTest::newRow("max of a 1-bit field") << "<{{282}}>" << "Bit" << 7 << 1 << 0x80 << "<>";
}

void TestLinTemplateSources::fieldRows()
{
    QFETCH(QString, cellTemplate);
    QFETCH(QString, name);
    QFETCH(int, position);
    QFETCH(int, size);
    QFETCH(int, byte);
    QFETCH(QString, expected);

    LIN_FRAME_t frame;
    frame.data[2] = static_cast<uint8_t>(byte);
    // The field sits in data byte 2 with listed values 0, 3 and 10; it is created with new by
    // makeField and deleted after the comparison.
    LIN_FIELD_t *field = makeField(name.toUtf8().constData(), 2, position, size, {0, 3, 10});
    LinFieldTemplateSource source(frame, *field);
    QCOMPARE(expand_template(cellTemplate, source), expected);
    delete field;
}

void TestLinTemplateSources::statisticsFollowEveryExpansion()
{
    LIN_FRAME_t frame;
    LIN_FIELD_t *mode = makeField("Mode", 0, 4, 4, {0, 3, 10});
    LIN_FIELD_t *bit = makeField("Bit", 0, 0, 1, {0, 1});
    // Both sources are built on frame, so changing frame.data between expansions changes what they
    // read.
    LinFieldTemplateSource modeSource(frame, *mode);
    LinFieldTemplateSource bitSource(frame, *bit);
    const QString range = QStringLiteral("{{281}}%%%/{{282}}");

    frame.data[0] = 0xA1;                               // Mode 10, Bit set
    // With Mode at 10, the first expansion sets both min and max to 10.
    QCOMPARE(expand_template(range, modeSource), QStringLiteral("v10/v10"));
    frame.data[0] = 0x30;                               // Mode 3, Bit clear
    // Mode drops to 3: min follows it while max keeps 10, and the field itself stores both values.
    QCOMPARE(expand_template(range, modeSource), QStringLiteral("v3/v10"));
    QCOMPARE(int(mode->min), 3);
    QCOMPARE(int(mode->max), 10);

    frame.data[0] = 0x01;
    // The count rises by one for each expansion that reads the bit set: 1, then 2 and 3 for the
    // two parts of one template, and it stays 3 once the bit is clear.
    QCOMPARE(expand_template(QStringLiteral("{{283}}"), bitSource), QStringLiteral("1"));
    QCOMPARE(expand_template(QStringLiteral("{{283}}%%%/{{283}}"), bitSource), QStringLiteral("2/3"));
    frame.data[0] = 0x00;
    QCOMPARE(expand_template(QStringLiteral("{{283}}"), bitSource), QStringLiteral("3"));
    delete mode;
    delete bit;
}

VOLTARIS_TEST_GUILESS_MAIN("templatesources", TestLinTemplateSources)
#include "tst_templatesources.moc"
