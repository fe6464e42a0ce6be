/*
 * Data-driven tests of formatEepromRead, which expands a template against the row words. A
 * template is made of pieces, each opened by "field" and one or two digits naming a row, then "%%"
 * and the piece text, then a closing "%%". For each kept piece, the text before it is output, then
 * the piece with its %id% and %value% placeholders filled. expands_data lists the cases and
 * expands runs each one through the function.
 */
#include "testregistry.h"
#include "formateepromread.h"
#include "interfaces/settings_keys.h"

#include <QtTest>

class TestFormatEepromRead : public QObject
{
    Q_OBJECT

private slots:
    void expands_data();
    void expands();
};

void TestFormatEepromRead::expands_data()
{
    QTest::addColumn<QString>("outputTemplate");
    QTest::addColumn<QList<quint32>>("rowWords");
    QTest::addColumn<QString>("expected");

    // The default template prints the first three rows as a JSON object keyed "1" to "3". With
    // only two rows the third piece is dropped, but the comma after "8" stays. With no rows, only
    // the closing brace is left.
    const QString json = SettingsKeys::QuickRun::defaultEepromReadOutputFormat;
    QTest::newRow("default template") << json << QList<quint32>{123, 456, 789}
                                      << "{\"1\":123,\"2\":456,\"3\":789}";
    QTest::newRow("rows beyond the third are not printed") << json << QList<quint32>{1, 2, 3, 4}
                                                           << "{\"1\":1,\"2\":2,\"3\":3}";
    QTest::newRow("two rows skip the third piece") << json << QList<quint32>{7, 8}
                                                   << "{\"1\":7,\"2\":8,}";
    QTest::newRow("no rows keep only the tail") << json << QList<quint32>{} << "}";
    // The value is the whole row word, not one byte of it, so 0x3ABCDE prints as that number in
    // decimal.
    QTest::newRow("24-bit row value whole") << "field1%%%value%%%" << QList<quint32>{0x3ABCDE}
                                            << QString::number(0x3ABCDE);
    QTest::newRow("no piece gives nothing") << "plain text" << QList<quint32>{1} << "";
    QTest::newRow("empty template") << "" << QList<quint32>{1} << "";
    // The digits after "field" choose the row, so 01 selects row 1, and %id% prints the digits as
    // written, leading zero included.
    QTest::newRow("leading zero kept as id") << "field01%%<%id%=%value%>%%" << QList<quint32>{9} << "<01=9>";
    // field0 names no row, so it is dropped together with the text "a " before it. The "b " before
    // field1 is kept, and so is the "c" after the last piece.
    QTest::newRow("field 0 skipped with its leading text") << "a field0%%x%%b field1%%y%%c"
                                                           << QList<quint32>{5} << "b yc";
    // Three digits do not open a piece, so "field123%%a%%" stays as plain text leading the field1
    // piece.
    QTest::newRow("three digits are no piece") << "field123%%a%%field1%%%value%%%" << QList<quint32>{4}
                                               << "field123%%a%%4";
    // Bases print in lower-case digits.
    QTest::newRow("base 16 lower case") << "field1%%%value,16%%%" << QList<quint32>{0xABCD} << "abcd";
    QTest::newRow("base 2") << "field1%%%value,2%%%" << QList<quint32>{5} << "101";
    // The base may follow "value" with or without a comma, as one or two digits. Bases 2 to 36 are
    // honoured, and 1, 00, 37 and 99 fall back to 10, as the cases below show.
    QTest::newRow("base without comma") << "field1%%%value16%%%" << QList<quint32>{255} << "ff";
    QTest::newRow("explicit base 10") << "field1%%%value,10%%%" << QList<quint32>{42} << "42";
    QTest::newRow("base 36") << "field1%%%value,36%%%" << QList<quint32>{35} << "z";
    QTest::newRow("base 1 taken as 10") << "field1%%%value,1%%%" << QList<quint32>{255} << "255";
    QTest::newRow("base 00 taken as 10") << "field1%%%value,00%%%" << QList<quint32>{255} << "255";
    QTest::newRow("base 37 taken as 10") << "field1%%%value,37%%%" << QList<quint32>{255} << "255";
    QTest::newRow("base 99 taken as 10") << "field1%%%value,99%%%" << QList<quint32>{255} << "255";
    // With three base digits, the whole "%value,100%" is ordinary text and is copied unchanged.
    QTest::newRow("three base digits are no placeholder") << "field1%%%value,100%%%" << QList<quint32>{3}
                                                          << "%value,100%";
    // Only the last occurrence of a placeholder is replaced; earlier ones stay literal.
    QTest::newRow("only the last id replaced") << "field2%%%id%,%id%%%" << QList<quint32>{1, 2} << "%id%,2";
    QTest::newRow("only the last value replaced") << "field1%%%value%,%value,16%%%" << QList<quint32>{26}
                                                  << "%value%,1a";
    QTest::newRow("no placeholders keep the text") << "field1%%text%%" << QList<quint32>{1} << "text";
    // A piece closes at the first "%%" after its opening, so the following "b%%" is tail text.
    QTest::newRow("piece ends at the first double percent") << "field1%%a%%b%%" << QList<quint32>{1} << "ab%%";
    QTest::newRow("triple percent closes after the third") << "field1%%%value%%%%" << QList<quint32>{3} << "3%";
    // An opening that never closes yields an empty result, not even the text before it.
    QTest::newRow("unclosed piece gives nothing") << "field1%%%value%" << QList<quint32>{3} << "";
    // Line breaks are ordinary characters, both inside a piece and after it.
    QTest::newRow("line breaks inside a piece") << "field1%%a\n%value%\nb%%\n" << QList<quint32>{6}
                                                << "a\n6\nb\n";
    QTest::newRow("broken opening stays leading text") << "fieldx field1%%%value%%%" << QList<quint32>{7}
                                                       << "fieldx 7";
    // The second field1 never closes, so from its opening on it is kept as tail text after piece
    // "a".
    QTest::newRow("unclosed piece after a piece is tail") << "field1%%a%%field1%%b" << QList<quint32>{1}
                                                          << "afield1%%b";
    // In a run of five percent signs, two open the piece, the last two close it, and the one
    // between is the piece text.
    QTest::newRow("percent run closes at its last two") << "field1%%%%%x" << QList<quint32>{1} << "%x";
    QTest::newRow("zero row value") << "field1%%%value,16%%%" << QList<quint32>{0} << "0";
    // Zero and the largest 32-bit word print without sign or padding.
    QTest::newRow("largest value") << "field1%%%value,16%%%" << QList<quint32>{0xFFFFFFFF} << "ffffffff";
}

void TestFormatEepromRead::expands()
{
    QFETCH(QString, outputTemplate);
    QFETCH(QList<quint32>, rowWords);
    QFETCH(QString, expected);

    QCOMPARE(formatEepromRead(outputTemplate, rowWords), expected);
}

VOLTARIS_TEST_APPLESS_MAIN("formateepromread", TestFormatEepromRead)
#include "tst_formateepromread.moc"
