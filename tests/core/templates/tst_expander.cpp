/*
 * Checks expand_template against a hand-filled TemplateSource, so each rule of the template
 * language is seen apart from any LIN record. TableSource answers value() from a map keyed by the
 * decimal text of each code, takes the zero rule and the hidden and not yet received codes from
 * lists given per row, and counts how often each code is asked. expands runs one table row per
 * rule, expandsEveryPartAgain checks that value() is called once for each part, and namesDataCodes
 * checks which codes map to data-byte indexes.
 */
#include "testregistry.h"
#include "templates/template_expander.h"

#include <QtTest>

namespace {

// A record whose codes, zero rule and hidden or missing data bytes the test sets.
class TableSource : public TemplateSource
{
public:
    // The values map must be keyed by the decimal text of each code, as codes() builds it.
    TableSource(const QVariantMap &values, bool zero, const QList<int> &hidden, const QList<int> &missing)
        : values(values), zero(zero), hidden(hidden), missing(missing) {}

    QVariant value(int code) override
    {
        // The call is counted before the lookup, so codes absent from values are counted too and
        // return an invalid QVariant.
        ++asked[code];
        return values.value(QString::number(code));
    }
    bool zeroRule() const override { return zero; }
    // A code may be in both hidden and missing; the row "hidden byte wins over missing" shows
    // which one decides.
    bool hidesData(int code) const override { return hidden.contains(code); }
    bool notYetReceived(int code) const override { return missing.contains(code); }

    // Public so expandsEveryPartAgain can read how often each code was asked.
    QMap<int, int> asked;

private:
    QVariantMap values;
    bool zero;
    QList<int> hidden;
    QList<int> missing;
};

// Turns code and value pairs into the map TableSource expects, keying each value by
// QString::number of its code, e.g. 273 becomes "273".
QVariantMap codes(std::initializer_list<std::pair<int, QVariant>> pairs)
{
    QVariantMap map;
    for (const auto &pair : pairs)
        map.insert(QString::number(pair.first), pair.second);
    return map;
}

const QString kBatchFrame = QStringLiteral(
    "[{?0x{259x}}]%%%[{?0x{260x}}]%%%[{?0x{261x}}]%%%[{?0x{262x}}]%%%"
    "[{?0x{263x}}]%%%[{?0x{264x}}]%%%[{?0x{265x}}]%%%[{?0x{266x}}]");
// Hiding the codes of data bytes 2 to 7 makes kBatchFrame behave like a two-byte frame.
const QList<int> kBeyondTwoBytes = {261, 262, 263, 264, 265, 266};

} // namespace

class TemplateExpanderTest : public QObject
{
    Q_OBJECT

private slots:
    void expands_data();
    void expands();
    void expandsEveryPartAgain();
    void namesDataCodes();
};

void TemplateExpanderTest::expands_data()
{
    QTest::addColumn<QString>("columnTemplate");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<bool>("zeroRule");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QList<int>>("missing");
    QTest::addColumn<QString>("expected");

    const QString frame = QStringLiteral("{{273}}%%% - {0x{256x}}");
    QTest::newRow("frame name and id") << frame << codes({{273, "RX"}, {256, 0xE9}})
                                       << false << QList<int>() << QList<int>() << "RX - 0xE9";
    // Without the zero rule a hex value keeps two digits, 0x05.
    QTest::newRow("small id keeps two digits") << frame << codes({{273, "RX"}, {256, 0x05}})
                                               << false << QList<int>() << QList<int>() << "RX - 0x05";
    QTest::newRow("byte index zero") << "Byte {{296}}" << codes({{296, 0}})
                                     << true << QList<int>() << QList<int>() << "Byte 0";
    QTest::newRow("zero rule, non-zero") << "{0x{297x}}" << codes({{297, 5}})
                                         << true << QList<int>() << QList<int>() << "0x05";
    // With the zero rule, zero in hex prints as 0x0 instead of 0x00.
    QTest::newRow("zero rule, zero") << "{0x{297x}}" << codes({{297, 0}})
                                     << true << QList<int>() << QList<int>() << "0x0";
    QTest::newRow("received zero byte") << "[{?0x{259x}}]" << codes({{259, 0}})
                                        << false << QList<int>() << QList<int>() << "[0x00]";
    // Byte 1 listed as missing shows "-" inside its brackets; bytes 2 to 7 are hidden and vanish
    // with their brackets.
    QTest::newRow("TX byte 1 not yet received") << kBatchFrame << codes({{259, 0x12}, {260, 0x34}})
                                                << false << kBeyondTwoBytes << QList<int>({260})
                                                << "[0x12][-]";
    QTest::newRow("RX bytes never received") << kBatchFrame << codes({{259, 0x12}, {260, 0x34}})
                                             << false << kBeyondTwoBytes << QList<int>({259, 260})
                                             << "[-][-]";
    QTest::newRow("question flag without effect") << kBatchFrame << codes({{259, 0x12}, {260, 0x34}})
                                                  << false << kBeyondTwoBytes << QList<int>()
                                                  << "[0x12][0x34]";
    // Code 261 is both hidden and missing; hiding decides, and the whole part, a and b included,
    // vanishes.
    QTest::newRow("hidden byte wins over missing") << "a[{?{261x}}]b" << codes({})
                                                   << false << QList<int>({261}) << QList<int>({261}) << "";
    QTest::newRow("empty template") << "" << codes({}) << false << QList<int>() << QList<int>() << "";
    QTest::newRow("only a separator") << "%%%" << codes({}) << false << QList<int>() << QList<int>() << "";
    // An unknown code under the zero rule yields an empty value, yet the literal text of the
    // enclosing groups stays.
    QTest::newRow("unknown code, zero rule") << "<{(<{280}>)}>" << codes({})
                                             << true << QList<int>() << QList<int>() << "<(<>)>";
    QTest::newRow("unknown code with x, zero rule") << "{0x{280x}}" << codes({})
                                                    << true << QList<int>() << QList<int>() << "0x";
    // Without the zero rule an unknown code with x prints as 00.
    QTest::newRow("unknown code with x, no zero rule") << "{0x{267x}}" << codes({})
                                                       << false << QList<int>() << QList<int>() << "0x00";
    // The digits overflow int, so the code counts as unknown and, without the zero rule, prints as
    // 00 while the letters around it stay.
    QTest::newRow("code beyond int range is unknown") << "a{b{99999999999x}c}d" << codes({})
                                                      << false << QList<int>() << QList<int>() << "ab00cd";
    QTest::newRow("decimal name as hex, zero rule") << "{{278x}}" << codes({{278, "12"}})
                                                    << true << QList<int>() << QList<int>() << "0C";
    // A decimal text value is converted: "12" is twelve, shown in hex as 0C.
    QTest::newRow("decimal name as hex") << "{{273x}}" << codes({{273, "12"}})
                                         << false << QList<int>() << QList<int>() << "0C";
    QTest::newRow("word as hex") << "{{273x}}" << codes({{273, "abc"}})
                                 << false << QList<int>() << QList<int>() << "00";
    // With the zero rule a text that is not a number is shown as it stands instead of 00.
    QTest::newRow("word as hex, zero rule") << "{{278x}}" << codes({{278, "abc"}})
                                            << true << QList<int>() << QList<int>() << "abc";
    QTest::newRow("text without x stays text") << "{{278}}" << codes({{278, "0012"}})
                                               << false << QList<int>() << QList<int>() << "0012";
    // Hex output is not cut to two digits: 0x1ABC prints in full.
    QTest::newRow("wide number in hex") << "{{268x}}" << codes({{268, 0x1ABC}})
                                        << false << QList<int>() << QList<int>() << "1ABC";
    // A part holding no code is dropped together with its literal text.
    QTest::newRow("part without a code adds nothing") << "plain%%%{{268}}" << codes({{268, 7}})
                                                      << false << QList<int>() << QList<int>() << "7";
    QTest::newRow("separators vanish") << "{{256}}%%%-{{257}}-%%%{{258}}"
                                       << codes({{256, 1}, {257, 2}, {258, "X"}})
                                       << false << QList<int>() << QList<int>() << "1-2-X";
}

void TemplateExpanderTest::expands()
{
    QFETCH(QString, columnTemplate);
    QFETCH(QVariantMap, values);
    QFETCH(bool, zeroRule);
    QFETCH(QList<int>, hidden);
    QFETCH(QList<int>, missing);
    QFETCH(QString, expected);

    TableSource source(values, zeroRule, hidden, missing);
    QCOMPARE(expand_template(columnTemplate, source), expected);
}

// Codes with side effects (statistics, status texts) rely on one value call per part.
void TemplateExpanderTest::expandsEveryPartAgain()
{
    // Only 281 has a value; 282 returns an invalid QVariant but is still asked.
    TableSource source(codes({{281, 3}}), true, {}, {});
    expand_template(QStringLiteral("{{281}}%%%{{281}}%%%{{282}}"), source);
    // Two parts holding 281 mean two calls, so no value is reused from one part for the next.
    QCOMPARE(source.asked.value(281), 2);
    QCOMPARE(source.asked.value(282), 1);
}

void TemplateExpanderTest::namesDataCodes()
{
    // Codes 259 to 266 map to data-byte indexes 0 to 7; the neighbours 258 and 267 map to -1.
    QCOMPARE(dataByteIndexOfCode(258), -1);
    QCOMPARE(dataByteIndexOfCode(259), 0);
    QCOMPARE(dataByteIndexOfCode(266), 7);
    QCOMPARE(dataByteIndexOfCode(267), -1);
}

VOLTARIS_TEST_GUILESS_MAIN("expander", TemplateExpanderTest)
#include "tst_expander.moc"
