// The adapter emulator as a client of the adapter layer sees it: the protocol
// over its socket, the emulated LIN line, failure injection, state that outlasts
// connections, late bytes on the line, and the trace. Also the LIN parity and checksum rules it uses.
#include "testregistry.h"
#include "emulatorprocess.h"
#include "lincodec.h"

#include <QLocalSocket>
#include <QTemporaryFile>
#include <QtTest>

namespace {

// One protocol connection: a request line out, its reply line back.
class Client
{
public:
    // The connection is started here but not awaited; isConnected waits up to 5 s for it.
    explicit Client(const QString &socketPath) { socket_.connectToServer(socketPath); }
    bool isConnected() { return socket_.waitForConnected(5000); }

    QByteArray ask(const QByteArray &request)
    {
        socket_.write(request + '\n');
        // Waits until a whole line is in; each wait may take up to 5 s, and a timeout returns a
        // text that fails every comparison instead of blocking.
        while (!socket_.canReadLine()) {
            if (!socket_.waitForReadyRead(5000))
                return QByteArrayLiteral("(no reply)");
        }
        return socket_.readLine().trimmed();
    }

    // Requests go one at a time and each waits for its reply, so reply i belongs to request i.
    QList<QByteArray> askAll(const QStringList &requests)
    {
        QList<QByteArray> replies;
        for (const QString &request : requests)
            replies << ask(request.toLatin1());
        return replies;
    }

private:
    QLocalSocket socket_;
};

// Used for the refused options; an emulator that does not finish within 10 s still yields
// exitCode.
int runEmulator(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(VOLTARIS_BIN_DIR "/voltaris-adapter-emulator"), arguments);
    process.waitForFinished(10000);
    return process.exitCode();
}

} // namespace

class AdapterEmulatorTest : public QObject
{
    Q_OBJECT

private slots:
    void protectedIdentifiers_data();
    void protectedIdentifiers();
    void checksums();
    void echoAndReceiveQueue();
    void requestRules_data();
    void requestRules();
    void identity();
    void lineEvents_data();
    void lineEvents();
    void eventsCarryTheirTimes();
    void scriptedAnswers();
    void injectedErrors();
    void lateBytes();
    void stateOutlastsConnections();
    void clientsAtTheSameTime();
    void scriptFile();
    void unusableOptionsAreRefused_data();
    void unusableOptionsAreRefused();
};

void AdapterEmulatorTest::protectedIdentifiers_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("pid");
    // The protected identifier adds two parity bits above the six identifier bits; for 0x00 only
    // bit 7 is set (0x80), and for 0x3C both parity bits are zero.
    QTest::newRow("0x00") << 0x00 << 0x80;
    QTest::newRow("0x15") << 0x15 << 0x55;
    QTest::newRow("0x29") << 0x29 << 0xE9;
    QTest::newRow("0x3C") << 0x3C << 0x3C;
    QTest::newRow("0x3D") << 0x3D << 0x7D;
    QTest::newRow("0x3F") << 0x3F << 0xBF;
}

void AdapterEmulatorTest::protectedIdentifiers()
{
    QFETCH(int, id);
    QFETCH(int, pid);
    QCOMPARE(int(LinCodec::protectedId(quint8(id))), pid);
    QVERIFY(LinCodec::parityOk(quint8(pid)));
    // Flipping either parity bit alone must break the parity check.
    QVERIFY(!LinCodec::parityOk(quint8(pid ^ 0x40)));
    QVERIFY(!LinCodec::parityOk(quint8(pid ^ 0x80)));
}

void AdapterEmulatorTest::checksums()
{
    // Classic over F4 33 00 66: F4+33 = 0x127 folds to 0x28, +00, +66 gives 0x8E, inverted 0x71.
    // Enhanced starts from 0xE9: E9+F4 folds to 0xDE, +33 folds to 0x12, +66 gives 0x78, inverted
    // 0x87. Eight zeros sum to 0 and invert to 0xFF.
    const QByteArray data = QByteArray::fromHex("F4330066");
    QCOMPARE(LinCodec::classicChecksum(data), quint8(0x71));
    QCOMPARE(LinCodec::enhancedChecksum(0xE9, data), quint8(0x87));
    QCOMPARE(LinCodec::classicChecksum(QByteArray(8, '\0')), quint8(0xFF));
    // The carry wraps around: 0xFF + 0x01 is 0x01, inverted 0xFE.
    QCOMPARE(LinCodec::classicChecksum(QByteArray::fromHex("FF01")), quint8(0xFE));
    // The diagnostic identifiers 0x3C and 0x7D use only the classic checksum.
    QVERIFY(LinCodec::usesClassicOnly(0x3C));
    QVERIFY(LinCodec::usesClassicOnly(0x7D));
    QVERIFY(!LinCodec::usesClassicOnly(0xE9));
}

void AdapterEmulatorTest::echoAndReceiveQueue()
{
    EmulatorProcess emulator;
    QVERIFY(emulator.start());
    Client client(emulator.socketPath());
    QVERIFY(client.isConnected());
    // WRITE echoes its bytes into the receive queue (mixed-case hex is read, replies are
    // uppercase): QUEUE 2, READ 1 takes 01, READ 5 takes the rest and then gives empty DATA. PURGE
    // TX leaves the echoed 0304 queued; only PURGE RX empties it.
    const QList<QByteArray> replies = client.askAll(
        { "OPEN", "BAUD 19200", "WRITE 01aB", "QUEUE", "READ 1", "QUEUE", "READ 5", "READ 5", "WRITE 0304", "PURGE TX",
          "QUEUE", "PURGE RX", "QUEUE" });
    QCOMPARE(replies, (QList<QByteArray> { "OK", "OK", "OK", "QUEUE 2", "DATA 01", "QUEUE 1", "DATA AB", "DATA", "OK",
                                           "OK", "QUEUE 2", "OK", "QUEUE 0" }));
}

void AdapterEmulatorTest::requestRules_data()
{
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QList<QByteArray>>("replies");
    // Every request except OPEN answers ERR 3 while the adapter is closed; a second OPEN is
    // accepted, but a second CLOSE is not.
    QTest::newRow("closed adapter") << QStringList { "QUEUE", "BAUD 19200", "EEPROM", "CLOSE" }
                                    << QList<QByteArray> { "ERR 3", "ERR 3", "ERR 3", "ERR 3" };
    QTest::newRow("open twice") << QStringList { "OPEN", "OPEN", "CLOSE", "CLOSE" }
                                << QList<QByteArray> { "OK", "OK", "OK", "ERR 3" };
    // Unknown commands, missing or odd-length hex, bad counts and unknown arguments all give ERR
    // 6; a zero baud rate gives ERR 7 instead.
    QTest::newRow("malformed") << QStringList { "OPEN", "HELLO", "WRITE", "WRITE 0", "WRITE XY", "READ", "READ -1",
                                                "BREAK", "PURGE ALL", "BAUD fast" }
                               << QList<QByteArray> { "OK", "ERR 6", "ERR 6", "ERR 6", "ERR 6", "ERR 6", "ERR 6",
                                                      "ERR 6", "ERR 6", "ERR 6" };
    QTest::newRow("baud rate 0") << QStringList { "OPEN", "BAUD 0" } << QList<QByteArray> { "OK", "ERR 7" };
}

void AdapterEmulatorTest::requestRules()
{
    QFETCH(QStringList, requests);
    EmulatorProcess emulator;
    QVERIFY(emulator.start());
    Client client(emulator.socketPath());
    QVERIFY(client.isConnected());
    QTEST(client.askAll(requests), "replies");
}

void AdapterEmulatorTest::identity()
{
    EmulatorProcess emulator;
    // INFO gives the type, the USB id in lowercase, the location, the serial and the description
    // with its double blank kept; EEPROM prints the two ids of "1d6b:6015" as uppercase hex.
    QVERIFY(emulator.start({ "--ftdi-type", "8", "--usb-id", "0403601C", "--location", "33", "--serial", "XY12",
                             "--description", "Two  words", "--eeprom-id", "1d6b:6015" }));
    Client client(emulator.socketPath());
    QVERIFY(client.isConnected());
    QCOMPARE(client.askAll({ "INFO", "OPEN", "EEPROM" }),
             (QList<QByteArray> { "INFO 8 0403601c 33 XY12 Two  words", "OK", "EEPROM 1D6B 6015" }));
}

void AdapterEmulatorTest::lineEvents_data()
{
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("events");

    // Sync 55, protected identifier E9, data F4330066, then checksum 71, which the emulator names
    // classic.
    const QString frame = QStringLiteral("frame E9 data F4330066 checksum 71 classic");
    // A break from BREAK ON/OFF lets the next written bytes be decoded as one frame.
    QTest::newRow("line-break signal") << QStringList { "BREAK ON", "BREAK OFF", "WRITE 55E9F433006671" }
                                       << QStringList { "break by line signal", frame };
    QTest::newRow("break off alone") << QStringList { "BREAK OFF", "WRITE 55E9F433006671" }
                                     << QStringList { "bytes without break" };
    // One zero byte at a slow rate also counts as a break: 13293 and 15360 (80 % of 19200)
    // qualify, 15361 does not, and two zero bytes never do.
    QTest::newRow("slow zero byte") << QStringList { "BAUD 13293", "WRITE 00", "BAUD 19200", "WRITE 55E9F433006671" }
                                    << QStringList { "break by slow zero byte at 13293 bit/s", frame };
    QTest::newRow("80 % of 19200") << QStringList { "BAUD 15360", "WRITE 00", "WRITE 55E9F433006671" }
                                   << QStringList { "break by slow zero byte at 15360 bit/s", frame };
    QTest::newRow("zero byte too fast") << QStringList { "BAUD 15361", "WRITE 00", "WRITE 55E9F433006671" }
                                        << QStringList { "bytes without break", "bytes without break" };
    QTest::newRow("two zero bytes") << QStringList { "BAUD 9600", "WRITE 0000", "WRITE 55E9F433006671" }
                                    << QStringList { "bytes without break", "bytes without break" };
    // Each break allows one frame; the same bytes written again without a new break are only
    // bytes.
    QTest::newRow("one frame per break") << QStringList { "BREAK ON", "BREAK OFF", "WRITE 55E9F433006671", "WRITE 55E9F433006671" }
                                         << QStringList { "break by line signal", frame, "bytes without break" };
    QTest::newRow("enhanced checksum") << QStringList { "BREAK ON", "BREAK OFF", "WRITE 55E9F433006687" }
                                       << QStringList { "break by line signal", "frame E9 data F4330066 checksum 87 enhanced" };
    QTest::newRow("wrong checksum") << QStringList { "BREAK ON", "BREAK OFF", "WRITE 55E9F433006672" }
                                    << QStringList { "break by line signal", "frame E9 data F4330066 checksum 72 wrong" };
    // ~0x3C = 0xC3 is the enhanced checksum over identifier 3C, which the emulator takes only with
    // the classic checksum, so it logs it as wrong.
    QTest::newRow("diagnostic frame, enhanced") << QStringList { "BREAK ON", "BREAK OFF", "WRITE 553C0000000000000000C3" }
                                                << QStringList { "break by line signal", "frame 3C data 0000000000000000 checksum C3 wrong" };
    // With no data the classic checksum is ~0 = FF.
    QTest::newRow("no data") << QStringList { "BREAK ON", "BREAK OFF", "WRITE 55E9FF" }
                             << QStringList { "break by line signal", "frame E9 data - checksum FF classic" };
    QTest::newRow("no synch byte") << QStringList { "BREAK ON", "BREAK OFF", "WRITE 54E9" }
                                   << QStringList { "break by line signal", "no synch byte: 54E9" };
    QTest::newRow("parity error") << QStringList { "BREAK ON", "BREAK OFF", "WRITE 55E8" }
                                  << QStringList { "break by line signal", "identifier E8 parity error" };
    // A 3C frame whose data starts with 00 also logs go-to-sleep; with 01 first it stays an
    // ordinary request.
    QTest::newRow("go-to-sleep") << QStringList { "BREAK ON", "BREAK OFF", "WRITE 553C0000000000000000FF" }
                                 << QStringList { "break by line signal", "frame 3C data 0000000000000000 checksum FF classic",
                                                  "go-to-sleep" };
    QTest::newRow("other diagnostic request") << QStringList { "BREAK ON", "BREAK OFF", "WRITE 553C0100000000000000FE" }
                                              << QStringList { "break by line signal", "frame 3C data 0100000000000000 checksum FE classic" };
    // A header with no answer behind it logs "header 55 no response".
    QTest::newRow("silent slave") << QStringList { "BREAK ON", "BREAK OFF", "WRITE 5555" }
                                  << QStringList { "break by line signal", "header 55 no response" };
}

void AdapterEmulatorTest::lineEvents()
{
    QFETCH(QStringList, requests);
    EmulatorProcess emulator;
    QVERIFY(emulator.start());
    Client client(emulator.socketPath());
    QVERIFY(client.isConnected());
    QCOMPARE(client.ask("OPEN"), QByteArray("OK"));
    for (const QByteArray &reply : client.askAll(requests))
        QCOMPARE(reply, QByteArray("OK"));
    // Every request must be accepted; what is checked here is only the line events.
    QTEST(emulator.events(), "events");
}

// The gap between two frames on the line shows in their times.
void AdapterEmulatorTest::eventsCarryTheirTimes()
{
    const int gapMs = 50;
    EmulatorProcess emulator;
    QVERIFY(emulator.start());
    Client client(emulator.socketPath());
    QVERIFY(client.isConnected());
    // Events 0 and 2 are the two breaks, 1 and 3 the two silent headers.
    QCOMPARE(client.askAll({ "OPEN", "BREAK ON", "BREAK OFF", "WRITE 5555" }).last(), QByteArray("OK"));
    QTest::qSleep(gapMs);
    QCOMPARE(client.askAll({ "BREAK ON", "BREAK OFF", "WRITE 5555" }).last(), QByteArray("OK"));

    const QList<TraceFile::TimedEvent> events = emulator.timedEvents();
    QCOMPARE(events.size(), 4);
    QCOMPARE(events.at(1).event, QStringLiteral("header 55 no response"));
    QVERIFY(events.at(0).milliseconds > 0);
    QVERIFY(events.at(0).milliseconds <= events.at(1).milliseconds);
    // The gap between the two headers includes the 50 ms sleep, so it may not be smaller.
    const double gap = events.at(3).milliseconds - events.at(1).milliseconds;
    QVERIFY2(gap >= gapMs, qPrintable(QString::number(gap)));
}

void AdapterEmulatorTest::scriptedAnswers()
{
    EmulatorProcess emulator;
    // --respond gives the answer bytes for a protected identifier, checksum included; they follow
    // the header's echo in the receive queue.
    QVERIFY(emulator.start({ "--respond", "55=33120000BA", "--respond", "e9=01" }));
    Client client(emulator.socketPath());
    QVERIFY(client.isConnected());
    const QList<QByteArray> replies = client.askAll(
        { "OPEN", "BREAK ON", "BREAK OFF", "WRITE 5555", "READ 9", "BREAK ON", "BREAK OFF", "WRITE 55E9", "READ 9",
          "BREAK ON", "BREAK OFF", "WRITE 55E9F433006671", "READ 9", "WRITE 5555", "READ 9" });
    QCOMPARE(replies.at(4), QByteArray("DATA 555533120000BA"));
    QCOMPARE(replies.at(8), QByteArray("DATA 55E901"));
    // A frame the master publishes gets no answer, nor a header without a break.
    QCOMPARE(replies.at(12), QByteArray("DATA 55E9F433006671"));
    QCOMPARE(replies.at(14), QByteArray("DATA 5555"));
    QVERIFY(emulator.events().contains("header 55 response 33120000BA"));
}

void AdapterEmulatorTest::injectedErrors()
{
    EmulatorProcess emulator;
    QVERIFY(emulator.start({ "--err", "write 55=4@2", "--err", "QUEUE=5", "--err", "INFO=16" }));
    Client client(emulator.socketPath());
    QVERIFY(client.isConnected());
    // Without "@" every matching request fails, as both QUEUEs show; INFO fails before OPEN. READ
    // 10 returns only 8 bytes: 5501, 5503 and 0155.
    QCOMPARE(client.askAll({ "INFO", "OPEN", "WRITE 5501", "WRITE 5502", "WRITE 5503", "WRITE 0155", "QUEUE", "QUEUE" }),
             (QList<QByteArray> { "ERR 16", "OK", "OK", "ERR 4", "OK", "OK", "ERR 5", "ERR 5" }));
    // A refused write does not reach the line.
    QCOMPARE(client.ask("READ 10"), QByteArray("DATA 550155030155"));
    // The trace records each reply with a "< " prefix.
    QVERIFY(emulator.trace().contains("< ERR 4"));
}

// Late bytes come before the echo of the named write; a refused write is
// not counted.
void AdapterEmulatorTest::lateBytes()
{
    EmulatorProcess emulator;
    // WRITE 99 is refused and not counted, so A5 comes before 22, the second counted write, and
    // 0102 comes before 33, the third.
    QVERIFY(emulator.start({ "--late-bytes", "A5@2", "--late-bytes", "0102@3", "--err", "WRITE 99=4" }));
    Client client(emulator.socketPath());
    QVERIFY(client.isConnected());
    QCOMPARE(client.askAll({ "OPEN", "WRITE 11", "WRITE 99", "WRITE 22", "WRITE 33", "WRITE 44" }),
             (QList<QByteArray> { "OK", "OK", "ERR 4", "OK", "OK", "OK" }));
    QCOMPARE(client.ask("READ 10"), QByteArray("DATA 11A52201023344"));
    QVERIFY(emulator.events().contains("late bytes 0102"));
}

void AdapterEmulatorTest::stateOutlastsConnections()
{
    EmulatorProcess emulator;
    QVERIFY(emulator.start({ "--respond", "55=A5" }));
    {
        Client first(emulator.socketPath());
        QVERIFY(first.isConnected());
        // The first connection opens the adapter, makes a break with a slow zero byte and empties
        // the receive queue before it goes away.
        first.askAll({ "OPEN", "BAUD 13293", "WRITE 00", "PURGE RX" });
    }
    {
        Client second(emulator.socketPath());
        QVERIFY(second.isConnected());
        // Still open, and the break of the first connection still stands.
        QCOMPARE(second.askAll({ "BAUD 19200", "WRITE 5555", "QUEUE" }), (QList<QByteArray> { "OK", "OK", "QUEUE 3" }));
        // QUEUE 3 held the echo 5555 and the answer A5; after CLOSE the adapter is closed for
        // every connection.
        QCOMPARE(second.ask("CLOSE"), QByteArray("OK"));
    }
    Client third(emulator.socketPath());
    QVERIFY(third.isConnected());
    QCOMPARE(third.ask("QUEUE"), QByteArray("ERR 3"));
    // The queued bytes outlast CLOSE and OPEN: READ 3 still gets 5555A5 from the second
    // connection.
    QCOMPARE(third.askAll({ "OPEN", "READ 3" }), (QList<QByteArray> { "OK", "DATA 5555A5" }));
}

void AdapterEmulatorTest::clientsAtTheSameTime()
{
    EmulatorProcess emulator;
    QVERIFY(emulator.start());
    Client first(emulator.socketPath());
    Client second(emulator.socketPath());
    QVERIFY(first.isConnected());
    QVERIFY(second.isConnected());
    // Both connections share one adapter: the first opens it, the second writes, and the first
    // reads the echo.
    QCOMPARE(first.ask("OPEN"), QByteArray("OK"));
    QCOMPARE(second.ask("WRITE 42"), QByteArray("OK"));
    QCOMPARE(first.ask("READ 1"), QByteArray("DATA 42"));
}

void AdapterEmulatorTest::scriptFile()
{
    QTemporaryFile script;
    QVERIFY(script.open());
    // The script skips comment and blank lines, takes options with or without "--", and fails only
    // the first OPEN through "@1"; the other INFO fields keep the emulator's defaults.
    script.write("# answers of the stand-in slave\n"
                 "respond 55=A5\n"
                 "\n"
                 "--err OPEN=3@1\n"
                 "description Board from a script\n");
    script.close();
    EmulatorProcess emulator;
    QVERIFY(emulator.start({ "--script", script.fileName() }));
    Client client(emulator.socketPath());
    QVERIFY(client.isConnected());
    QCOMPARE(client.askAll({ "INFO", "OPEN", "OPEN", "BREAK ON", "BREAK OFF", "WRITE 5555", "READ 3" }),
             (QList<QByteArray> { "INFO 5 04036001 0 TB000001 Board from a script", "ERR 3", "OK", "OK", "OK", "OK",
                                  "DATA 5555A5" }));
}

void AdapterEmulatorTest::unusableOptionsAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString socket = QDir::tempPath() + QStringLiteral("/usblin-refused.sock");
    // Every row except the first has a socket, so each is refused for its one faulty option.
    QTest::newRow("no socket") << QStringList();
    QTest::newRow("answer without bytes") << QStringList { "--socket", socket, "--respond", "55" };
    QTest::newRow("answer with odd hex") << QStringList { "--socket", socket, "--respond", "55=ABC" };
    QTest::newRow("error without status") << QStringList { "--socket", socket, "--err", "OPEN" };
    QTest::newRow("error status 0") << QStringList { "--socket", socket, "--err", "OPEN=0" };
    QTest::newRow("late bytes without a write") << QStringList { "--socket", socket, "--late-bytes", "A5" };
    QTest::newRow("late bytes before write 0") << QStringList { "--socket", socket, "--late-bytes", "A5@0" };
    QTest::newRow("EEPROM ids") << QStringList { "--socket", socket, "--eeprom-id", "0403" };
    QTest::newRow("serial with blank") << QStringList { "--socket", socket, "--serial", "A B" };
    QTest::newRow("missing script") << QStringList { "--socket", socket, "--script", "/nonexistent/script" };
    QTest::newRow("unknown option") << QStringList { "--socket", socket, "--bogus", "1" };
}

void AdapterEmulatorTest::unusableOptionsAreRefused()
{
    QFETCH(QStringList, arguments);
    // A refused option set ends the emulator with exit code 2.
    QCOMPARE(runEmulator(arguments), 2);
}

VOLTARIS_TEST_GUILESS_MAIN("adapter", AdapterEmulatorTest)
#include "tst_adapter.moc"
