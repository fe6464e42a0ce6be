// The fields besides identifier and data that both EEPROM protocols set on
// the frames they hand the profile: frame type, synch byte, size, baud rate,
// time, and the checksum left to the profile on an answer's header.
#include "testregistry.h"
#include "chipundertest.h"

#include <QtTest>

namespace {

// "key=value" for each key asked for: type (Rx or Tx), id, synch and checksum
// in hexadecimal, size and baud in decimal, time "default" when it is the one
// a new frame gets.
QString describe(const LIN_FRAME_t &frame, const QStringList &keys)
{
    const auto hex = [](int value) { return QString::number(value, 16).toUpper().rightJustified(2, '0'); };
    QStringList parts;
    for (const QString &key : keys) {
        QString value;
        if (key == "type")
            value = frame.type == LinFrameRx ? "Rx" : frame.type == LinFrameTx ? "Tx" : QString::number(frame.type);
        else if (key == "id")
            value = hex(frame.id);
        else if (key == "synch")
            value = hex(frame.synch_byte);
        else if (key == "size")
            value = QString::number(frame.size);
        else if (key == "checksum")
            value = hex(frame.checksum);
        else if (key == "baud")
            value = QString::number(frame.baudrate);
        else if (key == "time")
            value = frame.time_us == LIN_FRAME_t().time_us ? "default" : QString::number(frame.time_us);
        parts << key + '=' + value;
    }
    return parts.join(' ');
}

QStringList keysOf(const QString &fields)
{
    QStringList keys;
    for (const QString &field : fields.split(' '))
        keys << field.section('=', 0, 0);
    return keys;
}

} // namespace

class FrameFieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void frameFields_data();
    void frameFields();
};

void FrameFieldsTest::frameFields_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("sentFrames");
    QTest::addColumn<bool>("fetched");       // the frame is an answer's header, else a sent frame
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("fields");

    // A register read, then the exit's go-to-sleep request.
    const QStringList registerRead{"read_byte 0", "exit_programming_mode"};
    QTest::newRow("test registers: command")
        << "KVR2760" << "3300" << registerRead << 2 << false << 0
        << "type=Rx synch=55 size=4 baud=19200 time=default";
    QTest::newRow("test registers: go-to-sleep")
        << "KVR2760" << "3300" << registerRead << 2 << false << 1 << "id=00 size=0";
    QTest::newRow("test registers: answer header")
        << "KVR2760" << "3300" << registerRead << 2 << true << 0
        << "type=Tx id=55 synch=55 size=4 checksum=00 baud=19200";

    // One row read: a master request, then the slave response's header.
    const QString rowAnswer = "4600000000000130";
    const QStringList rowRead{"read_row 3"};
    QTest::newRow("diagnostic frames: master request")
        << "KVR2745_2" << rowAnswer << rowRead << -1 << false << 0
        << "type=Rx id=3C synch=55 size=8 baud=19200";
    QTest::newRow("diagnostic frames: slave response header")
        << "KVR2745_2" << rowAnswer << rowRead << -1 << true << 0
        << "type=Tx id=7D synch=55 size=8 checksum=00 baud=19200";
}

void FrameFieldsTest::frameFields()
{
    QFETCH(QString, chip);
    QFETCH(QString, answer);
    QFETCH(QStringList, actions);
    QFETCH(int, sentFrames);
    QFETCH(bool, fetched);
    QFETCH(int, index);
    QFETCH(QString, fields);

    ChipUnderTest under(chip);
    under.profile().answer(answer);
    for (const QString &action : actions)
        under.perform(action);

    const QList<LIN_FRAME_t> &frames = fetched ? under.profile().fetchFrames : under.profile().sentFrames;
    if (sentFrames >= 0)
        QCOMPARE(under.profile().sentFrames.size(), sentFrames);
    QVERIFY(index < frames.size());
    QCOMPARE(describe(frames.at(index), keysOf(fields)), fields);
}

VOLTARIS_TEST_GUILESS_MAIN("framefields", FrameFieldsTest)
#include "tst_framefields.moc"
