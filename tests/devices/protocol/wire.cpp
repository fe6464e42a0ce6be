/*
 * Builds the exact text lines a test expects on the bus for the test-register chips, from a fixed
 * table of named accesses. Each access carries four data bytes and three precomputed checksums as
 * hex text. Nothing is computed from the bytes. The helpers pick the identifier and the checksum
 * column from the chip name and the alternator. The public functions then wrap the resulting "<id>
 * <data> <checksum>" frame in send, sendreceive or bus-trace wording. Alternators count from 0
 * here, so 0 is the first and 1 the second.
 */
#include "wire.h"

#include <QMap>

namespace {

// One table row, all in hex text: the frame's data bytes and the checksum each chip kind expects
// for them.
struct Access {
    const char *data;
    const char *classic;        // checksum over the data
    const char *enhancedE9;     // checksum with identifier 0xE9 (KVR2760, alternator 1)
    const char *enhanced6A;     // checksum with identifier 0x6A (KVR2760, alternator 2)
};

// Built once on first call and shared by every later lookup; keys are matched exactly, so a name
// must be spelled as in the table.
const QMap<QString, Access> &accesses()
{
    static const QMap<QString, Access> table {
        {"select 0",        {"D4B20066", "12", "28", "A7"}},
        {"select 1",        {"D4B20166", "11", "27", "A6"}},
        {"select 7",        {"D4B20766", "0B", "21", "A0"}},
        {"control 81",      {"C4B08166", "A2", "B8", "38"}},
        {"control 89",      {"C4B08966", "9A", "B0", "30"}},
        {"read byte 0",     {"F4330066", "71", "87", "07"}},
        {"read byte 1",     {"C434006E", "98", "AE", "2E"}},
        {"read byte 2",     {"D435006E", "87", "9D", "1D"}},
        {"address 02",      {"D4B20266", "10", "26", "A5"}},
        {"address 03",      {"D4B20366", "0F", "25", "A4"}},
        {"address 0A",      {"D4B20A66", "08", "1E", "9D"}},
        {"byte 0 = 5A",     {"F4B35A66", "96", "AC", "2C"}},
        {"byte 1 = A5",     {"C4B4A56E", "72", "88", "08"}},
        {"byte 1 = 77",     {"C4B4776E", "A0", "B6", "36"}},
        {"byte 2 = 3C",     {"D4B53C6E", "CA", "E0", "60"}},
        {"byte 0 = 34",     {"F4B33466", "BC", "D2", "52"}},
        {"byte 1 = 12",     {"C4B4126E", "06", "1C", "9B"}},
        {"entry 1",         {"E4B8A576", "46", "5C", "DB"}},
        {"entry 2",         {"E4B95A76", "90", "A6", "26"}},
        {"entry check",     {"E4380076", "6C", "82", "02"}},
        {"state",           {"F43F007E", "4D", "63", "E2"}},
        {"state = 80",      {"F4BF807E", "4C", "62", "E1"}},
        {"state = 90",      {"F4BF907E", "3C", "52", "D1"}},
        {"state = 10",      {"F4BF107E", "BC", "D2", "52"}},
        {"byte 2 = 00",     {"D4B5006E", "07", "1D", "9C"}},
        {"control 8C",      {"C4B08C66", "97", "AD", "2D"}},
        {"status",          {"D4310066", "93", "A9", "29"}},
        {"address read-back", {"A0320066", "C6", "DC", "5C"}},
    };
    return table;
}

// Alternator 1 gives the same identifier for every chip; for alternator 0 only KVR2745 differs,
// and all other names fall to the last choice. These are the receive halves of the pairs
// TestDevice::constants lists.
QString rxId(const QString &chip, int alternator)
{
    if (alternator == 1)
        return QStringLiteral("6A");
    return chip == QLatin1String("KVR2745") ? QStringLiteral("20") : QStringLiteral("E9");
}

// Same choice as rxId, giving the identifier the chip's answer comes back with.
QString txId(const QString &chip, int alternator)
{
    if (alternator == 1)
        return QStringLiteral("D6");
    return chip == QLatin1String("KVR2745") ? QStringLiteral("D8") : QStringLiteral("55");
}

// Only KVR2760 uses the enhanced checksum, which depends on the identifier, so the alternator
// picks the column; every other chip ignores the alternator. Example: "select 1" on KVR2760 with
// alternator 1 gives "A6", on KVR2745 "11".
QString checksumOf(const QString &chip, const QString &name, int alternator)
{
    // Q_ASSERT is checked only in debug builds.
    Q_ASSERT(accesses().contains(name));
    const Access access = accesses().value(name);
    if (chip != QLatin1String("KVR2760"))
        return access.classic;
    return alternator == 0 ? access.enhancedE9 : access.enhanced6A;
}

// Example: frame("KVR2745", "select 0", 0) gives "20 D4B20066 12".
QString frame(const QString &chip, const QString &name, int alternator)
{
    return QStringLiteral("%1 %2 %3").arg(rxId(chip, alternator), accesses().value(name).data,
                                          checksumOf(chip, name, alternator));
}

} // namespace

QString Wire::write(const QString &chip, const QString &access, int alternator)
{
    return QStringLiteral("send ") + frame(chip, access, alternator);
}

// The answer identifier follows the arrow. Example: KVR2760, "select 0", alternator 0 gives
// "sendreceive E9 D4B20066 28 -> 55".
QString Wire::read(const QString &chip, const QString &access, int alternator)
{
    return QStringLiteral("sendreceive %1 -> %2")
        .arg(frame(chip, access, alternator), txId(chip, alternator));
}

// The closing word uses the same chip test as checksumOf, so the named model always matches the
// checksum column shown.
QString Wire::onBus(const QString &chip, const QString &access, int alternator)
{
    return QStringLiteral("frame %1 data %2 checksum %3 %4")
        .arg(rxId(chip, alternator), accesses().value(access).data,
             checksumOf(chip, access, alternator),
             chip == QLatin1String("KVR2760") ? QStringLiteral("enhanced") : QStringLiteral("classic"));
}

QString Wire::header(const QString &chip, int alternator)
{
    return QStringLiteral("header ") + txId(chip, alternator);
}

QStringList Wire::times(int count, const QString &line)
{
    QStringList lines;
    // A count of zero or less gives an empty list.
    for (int i = 0; i < count; ++i)
        lines << line;
    return lines;
}

int Wire::exchangesOfSilentRead(const QString &chip)
{
    // Any chip name other than KVR2760, including unknown ones, gets 6.
    return chip == QLatin1String("KVR2760") ? 4 : 6;
}
