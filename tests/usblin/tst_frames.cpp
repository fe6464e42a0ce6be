// LIN frames through the profile on an emulated adapter: the adapter calls in
// order, the bytes on the bus, the waits and the read-back of answers.
#include "testregistry.h"
#include "interfaces/settings_keys.h"
#include "isolatedsettings.h"
#include "profilefixture.h"

#include <QSettings>
#include <QtTest>

namespace Keys = SettingsKeys::Communication;

namespace {

// Builds a frame of type LinFrameRx from an identifier, data bytes, checksum and baud rate; the
// expected WRITE lines list these fields after a leading 55, as identifier, data and checksum in
// that order.
LIN_FRAME_t rxFrame(quint8 id, const QByteArray &data, quint8 checksum, unsigned baud = 19200)
{
    LIN_FRAME_t frame(LinFrameRx);
    frame.id = id;
    for (int i = 0; i < data.size(); ++i)
        frame.set_data_byte(i, static_cast<uint8_t>(data.at(i)));
    frame.checksum = checksum;
    frame.baudrate = baud;
    return frame;
}

// Builds a frame of type LinFrameTx that carries only an identifier and the expected answer size;
// receive() fills its data, checksum and counters from the adapter's queue.
LIN_FRAME_t txFrame(quint8 id, quint8 size)
{
    LIN_FRAME_t frame(LinFrameTx);
    frame.id = id;
    frame.size = size;
    return frame;
}

// The request frame of a register read: identifier E9, four data bytes, classic checksum.
LIN_FRAME_t commandFrame(unsigned baud = 19200)
{
    return rxFrame(0xE9, QByteArray::fromHex("F4330066"), 0x71, baud);
}

// Writes a value under the communication settings group; the timing test shows the profile reads
// these keys again for each frame, not only once when it connects.
void store(const QString &key, const QVariant &value)
{
    QSettings settings;
    settings.setValue(Keys::group + QLatin1Char('/') + key, value);
}

} // namespace

// Each test starts an emulator through ProfileFixture, connects the adapter, makes one call of
// send(), receive() or sendreceive(), and then checks the adapter requests in order, the recorded
// waits, the log lines, and what changed in the frame and in err.
class LinFramesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void callOrderOfEachBreakMode_data();
    void callOrderOfEachBreakMode();
    void frameBytesAndTransmissionWait_data();
    void frameBytesAndTransmissionWait();
    void timingsAreReadForEveryFrame();
    void breakWaitsAreClampedNotMasked_data();
    void breakWaitsAreClampedNotMasked();
    void receiveAnswers_data();
    void receiveAnswers();
    void longAnswerLeavesTheRestQueued();
    void failedAdapterCallsDuringReceive_data();
    void failedAdapterCallsDuringReceive();
    void sleepFrame();
    void sleepFrameLineAlsoWhenWriteFails();
    void modeRule_data();
    void modeRule();
    void framesOutsideTheRecordAreRefused_data();
    void framesOutsideTheRecordAreRefused();
    void failedWriteLeavesFrameUnchanged();
    void sendreceiveStopsAfterFailedSend();
    void sendreceiveSendsThenReceives();
    void everyAdapterCallOfAFrameCounts_data();
    void everyAdapterCallOfAFrameCounts();
    void staleBytesAreNotTheAnswer_data();
    void staleBytesAreNotTheAnswer();

private:
    // Cleared in init(), which QtTest runs before every test function and every data row, so a key
    // stored by one case never reaches another.
    IsolatedSettings settings_;
};

void LinFramesTest::init()
{
    settings_.clear();
}

// The rows vary the stored synchbreak value and the baud rate; the invalid QVariant row stores
// nothing and expects the same calls as the value 1, so slow byte is the default.
void LinFramesTest::callOrderOfEachBreakMode_data()
{
    QTest::addColumn<QVariant>("synchbreak");
    QTest::addColumn<unsigned>("baud");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QList<unsigned>>("waits");
    QTest::addColumn<QStringList>("events");

    const QString frameWrite = QStringLiteral("WRITE 55E9F433006671");
    const QString decoded = QStringLiteral("frame E9 data F4330066 checksum 71 classic");
    // The slow-byte break lowers the baud rate, writes one zero byte, purges both directions and
    // restores the frame's rate before the frame is written; at 9600 the lower rate is 6647 and
    // the last wait grows from 4 to 8.
    QTest::newRow("slow byte, default") << QVariant() << 19200u
        << QStringList { "BAUD 19200", "PURGE TX", "PURGE RX", "BAUD 13293", "WRITE 00", "PURGE TX",
                         "PURGE RX", "BAUD 19200", frameWrite }
        << QList<unsigned> { 2, 2, 4 }
        << QStringList { "break by slow zero byte at 13293 bit/s", decoded };
    QTest::newRow("slow byte, 9600") << QVariant(1) << 9600u
        << QStringList { "BAUD 9600", "PURGE TX", "PURGE RX", "BAUD 6647", "WRITE 00", "PURGE TX",
                         "PURGE RX", "BAUD 9600", frameWrite }
        << QList<unsigned> { 2, 2, 8 }
        << QStringList { "break by slow zero byte at 6647 bit/s", decoded };
    // A line-signal break holds BREAK ON while the receive queue is purged, then releases it; its
    // waits, 1 and 4 at 19200, become 2 and 7 at 10417.
    QTest::newRow("line signal") << QVariant(0) << 19200u
        << QStringList { "BAUD 19200", "PURGE TX", "PURGE RX", "BAUD 19200", "BREAK ON", "PURGE RX",
                         "BREAK OFF", frameWrite }
        << QList<unsigned> { 1, 4 }
        << QStringList { "break by line signal", decoded };
    QTest::newRow("line signal, 10417") << QVariant(0) << 10417u
        << QStringList { "BAUD 10417", "PURGE TX", "PURGE RX", "BAUD 10417", "BREAK ON", "PURGE RX",
                         "BREAK OFF", frameWrite }
        << QList<unsigned> { 2, 7 }
        << QStringList { "break by line signal", decoded };
    // 256 gives the same calls as 0, while 2 gives no break at all: only the rate, the two purges
    // and the write.
    QTest::newRow("256 is line signal") << QVariant(256) << 19200u
        << QStringList { "BAUD 19200", "PURGE TX", "PURGE RX", "BAUD 19200", "BREAK ON", "PURGE RX",
                         "BREAK OFF", frameWrite }
        << QList<unsigned> { 1, 4 }
        << QStringList { "break by line signal", decoded };
    QTest::newRow("2 is no break") << QVariant(2) << 19200u
        << QStringList { "BAUD 19200", "PURGE TX", "PURGE RX", frameWrite }
        << QList<unsigned> { 4 }
        << QStringList { "bytes without break" };
}

void LinFramesTest::callOrderOfEachBreakMode()
{
    QFETCH(QVariant, synchbreak);
    QFETCH(unsigned, baud);
    if (synchbreak.isValid())
        store(Keys::synchbreak, synchbreak);
    ProfileFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAdapter());

    LIN_FRAME_t frame = commandFrame(baud);
    // A status left from an earlier exchange must be cleared by a successful send.
    frame.status = "stale";
    long err = -1;
    QVERIFY(fixture.profile().send(frame, err, 0));
    QCOMPARE(err, 0L);
    QCOMPARE(frame.status, std::string());
    QTEST(fixture.requests(), "requests");
    QTEST(fixture.recorder().waits, "waits");
    QTEST(fixture.events(), "events");
    // On success the log holds only baud rate lines, so any error or other line fails this check.
    for (const QString &line : fixture.recorder().lines)
        QVERIFY2(line.startsWith("<UART> Set baudrate to "), qPrintable(line));
}

// The wait after the write depends on the number of data bytes: none without data, 3 for one byte,
// 5 for five, 6 for eight; a frame of type LinFrameTx writes only its header, even with data set,
// and gets no wait after it.
void LinFramesTest::frameBytesAndTransmissionWait_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QList<unsigned>>("waits");

    QTest::newRow("RX, no data") << int(LinFrameRx) << QByteArray() << "WRITE 55E9FF" << QList<unsigned> { 2, 2 };
    QTest::newRow("RX, 1 byte") << int(LinFrameRx) << QByteArray::fromHex("01") << "WRITE 55E901FF"
                                << QList<unsigned> { 2, 2, 3 };
    QTest::newRow("RX, 5 bytes") << int(LinFrameRx) << QByteArray::fromHex("0102030405") << "WRITE 55E90102030405FF"
                                 << QList<unsigned> { 2, 2, 5 };
    QTest::newRow("RX, 8 bytes") << int(LinFrameRx) << QByteArray::fromHex("0102030405060708")
                                 << "WRITE 55E90102030405060708FF" << QList<unsigned> { 2, 2, 6 };
    QTest::newRow("TX, header only") << int(LinFrameTx) << QByteArray::fromHex("01020304") << "WRITE 55E9"
                                     << QList<unsigned> { 2, 2 };
}

void LinFramesTest::frameBytesAndTransmissionWait()
{
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    ProfileFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAdapter());

    // The checksum FF is given only so that it shows at the end of the written line; nothing here
    // checks whether it fits the data.
    LIN_FRAME_t frame = rxFrame(0xE9, data, 0xFF);
    frame.type = type;
    long err = -1;
    QVERIFY(fixture.profile().send(frame, err, 0));
    QTEST(fixture.requests().last(), "written");
    QTEST(fixture.recorder().waits, "waits");
}

// Timings for 19200 are stored before the fixture starts and one of them is changed between two
// frames: the second receive waits 9 where the first waited 5, so each frame reads the timings
// anew. The 9600 value never shows, as both frames run at 19200.
void LinFramesTest::timingsAreReadForEveryFrame()
{
    store(Keys::tpresynchPrefix + "19200", 7);
    store(Keys::tsynchwaitPrefix + "19200", 3);
    store(Keys::tpresendPrefix + "19200", 5);
    store(Keys::treceivePrefix + "19200", 12);
    store(Keys::treceivePrefix + "9600", 99);
    ProfileFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAdapter());

    LIN_FRAME_t answer = txFrame(0x55, 4);
    long err = -1;
    fixture.profile().receive(answer, err, 0);
    QCOMPARE(fixture.recorder().waits, (QList<unsigned> { 7, 3, 5, 12 }));

    store(Keys::tpresendPrefix + "19200", 9);
    store(Keys::synchbreak, 0);
    fixture.recorder().clear();
    fixture.profile().receive(answer, err, 0);
    // With synchbreak 0 the break is a line signal: the two slow-byte waits 7 and 3 drop out and a
    // single wait of 1 takes their place, while the tpresend and treceive values 9 and 12 stay.
    QCOMPARE(fixture.recorder().waits, (QList<unsigned> { 1, 9, 12 }));
}

// Both break waits come from the stored value: 256 becomes 255 rather than the 0 that keeping only
// the low byte would give, and 300 becomes 255 rather than 44; a negative or non-numeric value
// leaves both waits out.
void LinFramesTest::breakWaitsAreClampedNotMasked_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QList<unsigned>>("waits");
    QTest::newRow("300") << QVariant(300) << QList<unsigned> { 255, 255 };
    QTest::newRow("256") << QVariant(256) << QList<unsigned> { 255, 255 };
    QTest::newRow("255") << QVariant(255) << QList<unsigned> { 255, 255 };
    QTest::newRow("negative") << QVariant(-4) << QList<unsigned>();
    QTest::newRow("text") << QVariant("many") << QList<unsigned>();
}

void LinFramesTest::breakWaitsAreClampedNotMasked()
{
    QFETCH(QVariant, stored);
    ProfileFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAdapter());
    // Stored after connect(), which would store clamped values itself.
    store(Keys::tpresynchPrefix + "19200", stored);
    store(Keys::tsynchwaitPrefix + "19200", stored);
    LIN_FRAME_t header = txFrame(0x55, 0);
    long err = -1;
    QVERIFY(fixture.profile().send(header, err, 0));
    QTEST(fixture.recorder().waits, "waits");
}

// In these rows receive() succeeds only on four data bytes plus a checksum, and the checksum is
// not checked; a shorter answer or none leaves data, checksum and size as they were, sets both
// counters to 0 and sets the status text.
void LinFramesTest::receiveAnswers_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<bool>("received");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("checksum");
    QTest::addColumn<int>("receivedCount");
    QTest::addColumn<int>("receivedLength");
    QTest::addColumn<QString>("status");

    const QString notReceived = QStringLiteral("LIN TX frame not yet fully received");
    const QByteArray untouched = QByteArray::fromHex("EEEEEEEE");
    QTest::newRow("full answer") << "33120000BA" << true << QByteArray::fromHex("33120000") << 0xBA << 4 << 4 << "";
    QTest::newRow("wrong checksum is passed on") << "3312000000" << true << QByteArray::fromHex("33120000")
                                                 << 0x00 << 4 << 4 << "";
    QTest::newRow("two bytes and checksum") << "3312FF" << false << untouched << 0x77 << 0 << 0 << notReceived;
    QTest::newRow("checksum only") << "A5" << false << untouched << 0x77 << 0 << 0 << notReceived;
    QTest::newRow("silent") << "" << false << untouched << 0x77 << 0 << 0 << notReceived;
}

void LinFramesTest::receiveAnswers()
{
    QFETCH(QString, response);
    QFETCH(QByteArray, data);
    ProfileFixture fixture;
    QStringList options;
    if (!response.isEmpty())
        options << "--respond" << "55=" + response;
    QVERIFY(fixture.start(options));
    QVERIFY(fixture.connectAdapter());

    LIN_FRAME_t frame = txFrame(0x55, 4);
    std::fill(frame.data, frame.data + 4, 0xEE);
    frame.checksum = 0x77;
    // Preset to 9 so that the rows with a short answer show receive() resetting it to 0 rather
    // than leaving it.
    frame.received_length = 9;
    long err = -1;
    QTEST(fixture.profile().receive(frame, err, 0), "received");
    QCOMPARE(err, 0L);
    QCOMPARE(frame.id, uint8_t(0x55));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(frame.data), data.size()), data);
    QTEST(int(frame.checksum), "checksum");
    QTEST(int(frame.received_count), "receivedCount");
    QTEST(int(frame.received_length), "receivedLength");
    QTEST(QString::fromStdString(frame.status), "status");
    QCOMPARE(frame.size, uint8_t(4));
    // Every row ends with a wait of 8, whether or not an answer came.
    QCOMPARE(fixture.recorder().waits.last(), 8u);
}

// The emulator answers with two bytes more than the frame expects: the queue holds 9 bytes, the
// header's echo 55 55 plus 7 answer bytes, but only 7 are read, namely the echo, four data bytes
// and the checksum.
void LinFramesTest::longAnswerLeavesTheRestQueued()
{
    ProfileFixture fixture;
    QVERIFY(fixture.start({ "--respond", "55=33120000BA0102" }));
    QVERIFY(fixture.connectAdapter());

    LIN_FRAME_t frame = txFrame(0x55, 4);
    long err = -1;
    QVERIFY(fixture.profile().receive(frame, err, 0));
    QCOMPARE(frame.checksum, uint8_t(0xBA));
    QCOMPARE(frame.received_length, uint8_t(4));
    const QStringList trace = fixture.emulator().trace();
    QVERIFY(trace.contains("< QUEUE 9"));
    QVERIFY(trace.contains("> READ 7"));
    QCOMPARE(trace.last(), QStringLiteral("< DATA 555533120000BA"));

    // The next break purges what was left over.
    QVERIFY(fixture.profile().receive(frame, err, 0));
    // The second exchange again finds 9 bytes queued, not 11, so the two bytes left from the first
    // answer were gone before its header went out.
    QCOMPARE(fixture.emulator().trace().count("< QUEUE 9"), 2);
    QCOMPARE(fixture.emulator().trace().last(), QStringLiteral("< DATA 555533120000BA"));
}

// Each row makes one adapter call fail with status 4; receive() hands that status back in err, and
// the last log line names the library call that failed.
void LinFramesTest::failedAdapterCallsDuringReceive_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<long>("err");
    QTest::addColumn<QString>("line");
    QTest::newRow("queue") << "QUEUE=4" << 4L << "<CUART> receives status from FT_GetQueueStatus: 4";
    QTest::newRow("read") << "READ=4" << 4L << "<CUART> receives status from FT_Read: 4";
}

void LinFramesTest::failedAdapterCallsDuringReceive()
{
    QFETCH(QString, failure);
    ProfileFixture fixture;
    QVERIFY(fixture.start({ "--respond", "55=33120000BA", "--err", failure }));
    QVERIFY(fixture.connectAdapter());

    LIN_FRAME_t frame = txFrame(0x55, 4);
    long err = -1;
    QVERIFY(!fixture.profile().receive(frame, err, 0));
    QTEST(err, "err");
    QCOMPARE(frame.status, std::string("LIN TX frame not yet fully received"));
    QCOMPARE(frame.received_length, uint8_t(0));
    QTEST(fixture.recorder().lines.last(), "line");
}

// Mode 2 ignores the frame it is given and sends a sleep frame with identifier 3C, eight zero data
// bytes and checksum FF; err keeps its value 1234 and the passed frame keeps its identifier.
void LinFramesTest::sleepFrame()
{
    ProfileFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAdapter());

    LIN_FRAME_t ignored = commandFrame();
    long err = 1234;
    QVERIFY(fixture.profile().send(ignored, err, 2));
    QCOMPARE(err, 1234L);
    QCOMPARE(ignored.id, uint8_t(0xE9));
    QCOMPARE(fixture.requests().last(), QStringLiteral("WRITE 553C0000000000000000FF"));
    // The same waits as an eight-byte frame of type LinFrameRx in frameBytesAndTransmissionWait.
    QCOMPARE(fixture.recorder().waits, (QList<unsigned> { 2, 2, 6 }));
    QCOMPARE(fixture.recorder().lines.last(), QStringLiteral("Sent LIN sleep frame"));
    // The first event, the break, is skipped; after the frame comes a go-to-sleep event.
    QCOMPARE(fixture.events().mid(1),
             (QStringList { "frame 3C data 0000000000000000 checksum FF classic", "go-to-sleep" }));
}

// A failed sleep-frame write makes send() return false, yet err stays 0, unlike an ordinary frame
// whose failed write puts 4 into err; the sleep line is still logged after the failure line.
void LinFramesTest::sleepFrameLineAlsoWhenWriteFails()
{
    ProfileFixture fixture;
    QVERIFY(fixture.start({ "--err", "WRITE 553C=4" }));
    QVERIFY(fixture.connectAdapter());

    LIN_FRAME_t ignored;
    long err = 0;
    QVERIFY(!fixture.profile().send(ignored, err, 2));
    QCOMPARE(err, 0L);
    QCOMPARE(fixture.recorder().lines.mid(fixture.recorder().lines.size() - 2),
             (QStringList { "<CUART> receives status from FT_Write: 4", "Sent LIN sleep frame" }));
}

// The modes that lead to adapter traffic and those refused without any: send takes 0, 1, 3 and 4,
// receive only 0 and 1, and sendreceive takes 7; mode 2 of send is the sleep frame, tested on its
// own.
void LinFramesTest::modeRule_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("traffic");
    for (int mode : { 0, 1, 3, 4 })
        QTest::addRow("send %d", mode) << "send" << mode << true;
    for (int mode : { 5, 6, -1 })
        QTest::addRow("send %d", mode) << "send" << mode << false;
    for (int mode : { 0, 1 })
        QTest::addRow("receive %d", mode) << "receive" << mode << true;
    for (int mode : { 2, 3, 4 })
        QTest::addRow("receive %d", mode) << "receive" << mode << false;
    QTest::newRow("sendreceive 7") << "sendreceive" << 7 << true;
}

void LinFramesTest::modeRule()
{
    QFETCH(QString, operation);
    QFETCH(int, mode);
    QFETCH(bool, traffic);
    ProfileFixture fixture;
    QVERIFY(fixture.start({ "--respond", "55=33120000BA" }));
    QVERIFY(fixture.connectAdapter());

    LIN_FRAME_t frame = commandFrame();
    LIN_FRAME_t answer = txFrame(0x55, 4);
    long err = 1234;
    bool result = false;
    if (operation == "send")
        result = fixture.profile().send(frame, err, mode);
    else if (operation == "receive")
        result = fixture.profile().receive(answer, err, mode);
    else
        result = fixture.profile().sendreceive(frame, answer, err, mode);
    QCOMPARE(result, traffic);
    // A refused mode makes no adapter request at all and leaves err at 1234.
    QCOMPARE(!fixture.requests().isEmpty(), traffic);
    QCOMPARE(err, traffic ? 0L : 1234L);
}

// More than eight data bytes, or a baud rate of 0 or 65536, is refused by send and receive alike
// for both frame types, with err 6, no adapter request, no wait and the status left as it was.
void LinFramesTest::framesOutsideTheRecordAreRefused_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<unsigned>("baud");
    QTest::newRow("9 data bytes") << 9 << 19200u;
    QTest::newRow("baud 0") << 4 << 0u;
    QTest::newRow("baud 65536") << 4 << 65536u;
}

void LinFramesTest::framesOutsideTheRecordAreRefused()
{
    QFETCH(int, size);
    QFETCH(unsigned, baud);
    ProfileFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAdapter());

    for (int type : { int(LinFrameRx), int(LinFrameTx) }) {
        LIN_FRAME_t frame(type);
        frame.size = static_cast<uint8_t>(size);
        frame.baudrate = baud;
        frame.status = "kept";
        long err = 0;
        QVERIFY(!fixture.profile().send(frame, err, 0));
        QCOMPARE(err, 6L);
        err = 0;
        QVERIFY(!fixture.profile().receive(frame, err, 0));
        QCOMPARE(err, 6L);
        QCOMPARE(frame.status, std::string("kept"));
    }
    QVERIFY(fixture.requests().isEmpty());
    QVERIFY(fixture.recorder().waits.isEmpty());
}

// The write fails with status 4: err gets it, the status stays, and only the two break waits are
// recorded, since the wait after the write is skipped.
void LinFramesTest::failedWriteLeavesFrameUnchanged()
{
    ProfileFixture fixture;
    QVERIFY(fixture.start({ "--err", "WRITE 55E9=4" }));
    QVERIFY(fixture.connectAdapter());

    LIN_FRAME_t frame = commandFrame();
    frame.status = "kept";
    long err = 0;
    QVERIFY(!fixture.profile().send(frame, err, 0));
    QCOMPARE(err, 4L);
    QCOMPARE(frame.status, std::string("kept"));
    QCOMPARE(fixture.recorder().waits, (QList<unsigned> { 2, 2 }));
    QCOMPARE(fixture.recorder().lines.last(), QStringLiteral("<CUART> receives status from FT_Write: 4"));
}

// The request's write fails, so no header for the answer goes out and the answer frame is left as
// it was.
void LinFramesTest::sendreceiveStopsAfterFailedSend()
{
    ProfileFixture fixture;
    QVERIFY(fixture.start({ "--respond", "55=33120000BA", "--err", "WRITE 55E9=4" }));
    QVERIFY(fixture.connectAdapter());

    LIN_FRAME_t request = commandFrame();
    LIN_FRAME_t answer = txFrame(0x55, 4);
    answer.status = "untouched";
    long err = 0;
    QVERIFY(!fixture.profile().sendreceive(request, answer, err, 0));
    QCOMPARE(err, 4L);
    QCOMPARE(answer.status, std::string("untouched"));
    QCOMPARE(answer.received_count, uint8_t(0));
    QCOMPARE(fixture.requests().last(), QStringLiteral("WRITE 55E9F433006671"));
}

// Each of the two frames gets its own rate setting and its own slow-byte break; the request's
// waits 2, 2, 4 are followed by the answer's 2, 2, 8.
void LinFramesTest::sendreceiveSendsThenReceives()
{
    ProfileFixture fixture;
    QVERIFY(fixture.start({ "--respond", "55=33120000BA" }));
    QVERIFY(fixture.connectAdapter());

    LIN_FRAME_t request = commandFrame();
    LIN_FRAME_t answer = txFrame(0x55, 4);
    long err = -1;
    QVERIFY(fixture.profile().sendreceive(request, answer, err, 0));
    QCOMPARE(err, 0L);
    const QStringList slowBreak { "PURGE TX", "PURGE RX", "BAUD 13293", "WRITE 00", "PURGE TX", "PURGE RX", "BAUD 19200" };
    const QStringList expected = QStringList { "BAUD 19200" } + slowBreak
        + QStringList { "WRITE 55E9F433006671", "BAUD 19200" } + slowBreak
        + QStringList { "WRITE 5555", "QUEUE", "READ 7" };
    QCOMPARE(fixture.requests(), expected);
    QCOMPARE(answer.data[0], uint8_t(0x33));
    QCOMPARE(fixture.recorder().waits, (QList<unsigned> { 2, 2, 4, 2, 2, 8 }));
}

void LinFramesTest::everyAdapterCallOfAFrameCounts_data()
{
    QTest::addColumn<QVariant>("synchbreak");
    QTest::addColumn<bool>("header");      // a header with its answer, else a command frame
    for (const bool header : { false, true }) {
        const char *kind = header ? "header" : "command";
        QTest::addRow("slow byte, %s", kind) << QVariant(1) << header;
        QTest::addRow("line signal, %s", kind) << QVariant(0) << header;
    }
    // Without a break the slave hears no header: commands alone.
    QTest::newRow("no break, command") << QVariant(2) << false;
}

// Each adapter call of the frame fails in turn: the frame goes no further
// than the failing call (but for releasing a break that was asked for), the
// call's status comes back in err, and no answer is read after a header that
// did not go out.
void LinFramesTest::everyAdapterCallOfAFrameCounts()
{
    QFETCH(QVariant, synchbreak);
    QFETCH(bool, header);
    store(Keys::synchbreak, synchbreak);
    // The exchange under test: receive() for a header with its answer, else send() for a command
    // frame, both in mode 0.
    const auto exchange = [header](Ferrocommunication &profile, LIN_FRAME_t &frame, long &err) {
        return header ? profile.receive(frame, err, 0) : profile.send(frame, err, 0);
    };
    const auto frameUnderTest = [header] { return header ? txFrame(0x55, 4) : commandFrame(); };

    // A run without failures records the adapter calls of one frame; each call of that list is
    // then made to fail in a fixture of its own.
    ProfileFixture clean;
    QVERIFY(clean.start({ "--respond", "55=33120000BA" }));
    QVERIFY(clean.connectAdapter());
    // The requests the emulator had already received once the adapter was connected, needed to
    // count which occurrence of a request the failing one is.
    const QStringList before = clean.emulator().requests();
    LIN_FRAME_t frame = frameUnderTest();
    long err = -1;
    QVERIFY(exchange(clean.profile(), frame, err));
    const QStringList calls = clean.requests();

    for (int failing = 0; failing < calls.size(); ++failing) {
        const QString request = calls.at(failing);
        // The number after @ counts the request among the connect requests and the frame's calls
        // up to the failing one; if connecting sent no PURGE RX, the frame's second PURGE RX gets
        // 2.
        const int occurrence = (before + calls.mid(0, failing + 1)).count(request);
        ProfileFixture fixture;
        QVERIFY(fixture.start({ "--respond", "55=33120000BA", "--err",
                                QStringLiteral("%1=4@%2").arg(request).arg(occurrence) }));
        QVERIFY(fixture.connectAdapter());
        frame = frameUnderTest();
        if (header)
            std::fill(frame.data, frame.data + 4, 0xEE);
        const uint8_t firstByte = frame.data[0];
        frame.status = "kept";
        err = -1;
        QVERIFY2(!exchange(fixture.profile(), frame, err), qPrintable(request));
        QCOMPARE(err, 4L);
        QCOMPARE(frame.data[0], firstByte);
        QCOMPARE(frame.status, std::string(header ? "LIN TX frame not yet fully received" : "kept"));
        QStringList expected = calls.mid(0, failing + 1);
        // A break that was switched on is switched off again even when the frame stops, so BREAK
        // OFF follows a failed BREAK ON or a failed PURGE RX that came after BREAK ON.
        if (request == "BREAK ON" || (request == "PURGE RX" && expected.contains("BREAK ON")))
            expected << "BREAK OFF";
        QCOMPARE(fixture.requests(), expected);
    }
}

// Rows with err 4 make the purge itself fail; rows with err 0 fail the first receive only because
// bytes arrive ahead of the header's echo.
void LinFramesTest::staleBytesAreNotTheAnswer_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<long>("err");
    // The header's first purge fails: the command's echo is still queued.
    QTest::newRow("purge failed") << QStringList { "--err", "PURGE RX=4@3" } << 4L;
    // A late answer reaches the queue just before the header's echo.
    QTest::newRow("late bytes") << QStringList { "--late-bytes", "33120000BA@4" } << 0L;
    QTest::newRow("a late break byte") << QStringList { "--late-bytes", "00@4" } << 0L;
}

// What waits in the queue before the header's echo is not read as the answer,
// not even shifted by a byte; the next exchange reads its own answer.
void LinFramesTest::staleBytesAreNotTheAnswer()
{
    // A command frame goes first, so that its echo and the late bytes can sit in the queue before
    // the answer's header.
    QFETCH(QStringList, options);
    ProfileFixture fixture;
    QVERIFY(fixture.start(QStringList { "--respond", "55=3456000075" } + options));
    QVERIFY(fixture.connectAdapter());

    LIN_FRAME_t command = commandFrame();
    LIN_FRAME_t frame = txFrame(0x55, 4);
    long err = -1;
    QVERIFY(fixture.profile().send(command, err, 0));
    QVERIFY(!fixture.profile().receive(frame, err, 0));
    QTEST(err, "err");
    // The first data byte stays 0 and the status reports the frame as not fully received, so none
    // of the queued bytes was stored.
    QCOMPARE(frame.data[0], uint8_t(0));
    QCOMPARE(frame.status, std::string("LIN TX frame not yet fully received"));

    // The next receive finds a clean queue and reads the answer given by --respond.
    QVERIFY(fixture.profile().receive(frame, err, 0));
    QCOMPARE(err, 0L);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(frame.data), 4), QByteArray::fromHex("34560000"));
    QCOMPARE(frame.checksum, uint8_t(0x75));
}

VOLTARIS_TEST_GUILESS_MAIN("frames", LinFramesTest)
#include "tst_frames.moc"
