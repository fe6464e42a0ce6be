// The chip models behind the emulated LIN line: the exact bytes a master puts
// on the bus and the exact bytes that come back, echo included.
#include "testregistry.h"
#include "chipbench.h"
#include "emulatedline.h"
#include "tracelog.h"

#include <QtTest>

namespace {

// The line with one chip behind it, driven the way the USB-LIN profile does:
// a break by a slow zero byte, then the frame at 19200 bit/s.
class Bus
{
public:
    Bus(const QString &chip, const QString &image, std::function<qint64()> clock = {})
        : bench(chip, 1, image, {}, std::move(clock))
        , line(bench.chip(), trace)
    {
    }

    // Everything the line holds after the frame: the echo and any answer.
    QByteArray frame(const char *hex)
    {
        line.purgeReceived();
        line.setBaudRate(13293);
        line.write(QByteArray(1, '\0'));
        line.purgeReceived();
        line.setBaudRate(19200);
        line.write(QByteArray::fromHex(hex));
        return line.take(64).toHex().toUpper();
    }

    ChipBench bench;
    TraceLog trace;
    EmulatedLine line;
};

const char *const goToSleep = "553C0000000000000000FF";

} // namespace

class ChipLineTest : public QObject
{
    Q_OBJECT

private slots:
    void kvr2730ReadsARowByte();
    void kvr2760TakesOnlyTheEnhancedChecksum();
    void kvr2745AnswersOnItsOwnIdentifiers();
    void kvr2745_2EntersAndReadsARow();
    void goToSleepOnTheLineEndsTestMode();
};

void ChipLineTest::kvr2730ReadsARowByte()
{
    Bus bus(QStringLiteral("KVR2730"), QStringLiteral("00 5612\n"));
    bus.frame(goToSleep);
    QCOMPARE(bus.frame("55E9E4B8A57646"), QByteArray("55E9E4B8A57646"));
    bus.frame("55E9E4B95A7690");
    bus.frame("55E9E43800766C");
    QCOMPARE(bus.frame("5555"), QByteArray("555538A5000022"));
    bus.frame("55E9D4B2006612");   // select row 0
    bus.frame("55E9C4B08166A2");   // load it for reading
    bus.frame("55E9F433006671");   // read data byte 0
    QCOMPARE(bus.frame("5555"), QByteArray("555533120000BA"));
}

void ChipLineTest::kvr2760TakesOnlyTheEnhancedChecksum()
{
    Bus bus(QStringLiteral("KVR2760"), QString());
    bus.frame("55E9E4B8A57646");   // classic checksums: not for this chip
    bus.frame("55E9E4B95A7690");
    bus.frame("55E9E43800766C");
    QCOMPARE(bus.frame("5555"), QByteArray("5555"));

    bus.frame("55E9E4B8A5765C");
    bus.frame("55E9E4B95A76A6");
    bus.frame("55E9E438007682");
    QCOMPARE(bus.frame("5555"), QByteArray("555538A50000CC"));
    bus.frame("55E9D4B2026626");   // row address 2
    bus.frame("55E9A0320066DC");   // its read-back
    QCOMPARE(bus.frame("5555"), QByteArray("55553202000076"));
}

void ChipLineTest::kvr2745AnswersOnItsOwnIdentifiers()
{
    Bus bus(QStringLiteral("KVR2745"), QString());
    bus.frame("5520E4B8A57646");
    bus.frame("5520E4B95A7690");
    bus.frame("5520E43800766C");
    QCOMPARE(bus.frame("5555"), QByteArray("5555"));
    bus.frame("5520E43800766C");
    QCOMPARE(bus.frame("55D8"), QByteArray("55D838A5000022"));
}

void ChipLineTest::kvr2745_2EntersAndReadsARow()
{
    qint64 clock = 0;
    Bus bus(QStringLiteral("KVR2745_2"), QStringLiteral("03 2ABCD\n"), [&clock] { return clock; });
    bus.frame(goToSleep);
    bus.frame(goToSleep);
    bus.frame("553C460000008EA5A516C9");
    bus.frame("553C46000000AF5A5A163F");
    bus.frame("553C460000008E00000625");
    clock += 50;
    QCOMPARE(bus.frame("557D"), QByteArray("557D46000000000000E0D8"));
    bus.frame("553C460000008300000630");
    QCOMPARE(bus.frame("557D"), QByteArray("557D460000000000003188"));   // busy, echo 3
    clock += 50;
    QCOMPARE(bus.frame("557D"), QByteArray("557D4600000002ABCD300E"));
}

void ChipLineTest::goToSleepOnTheLineEndsTestMode()
{
    Bus bus(QStringLiteral("KVR2730"), QString());
    bus.frame("55E9E4B8A57646");
    bus.frame("55E9E4B95A7690");
    bus.frame(goToSleep);
    bus.frame("55E9E43800766C");
    QCOMPARE(bus.frame("5555"), QByteArray("5555"));
}

VOLTARIS_TEST_GUILESS_MAIN("chipline", ChipLineTest)
#include "tst_chipline.moc"
