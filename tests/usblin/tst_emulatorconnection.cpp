// The connection to an emulated adapter against a socket server of the test's
// own that answers a request with a whole line, with a line that never ends,
// with a line whose bytes trickle in for longer than the reply time, or that
// stops answering in the middle and sends its reply only after that time.
#include "testregistry.h"
#include "emulatorconnection.h"
#include "ftstatus.h"

#include <QTemporaryDir>
#include <QtTest>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

enum class Reply { WholeLine, EndlessLine, TricklingLine, FallsSilent };

// Serves one connection: reads the request line, then answers as told. It
// stops when the client has gone, and by itself only after far more bytes or
// time than a sound client ever waits for.
class ReplyServer
{
public:
    static constexpr std::size_t kMostBytes = 64 * 1024 * 1024;
    static constexpr int kMostTrickledBytes = 600;        // 30 s at one byte per 50 ms

    ReplyServer(const QString &socketPath, Reply reply, const QByteArray &line)
    {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = socketPath.toLocal8Bit();
        std::memcpy(address.sun_path, path.constData(), path.size() + 1);
        listening_ = listener_ >= 0
                     && ::bind(listener_, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0
                     && ::listen(listener_, 1) == 0;
        if (listening_)
            thread_ = std::thread([this, reply, line] { serve(reply, line); });
    }

    ~ReplyServer()
    {
        if (thread_.joinable())
            thread_.join();
        if (listener_ >= 0)
            ::close(listener_);
    }

    bool listening() const { return listening_; }
    std::size_t sent() const { return sent_; }
    bool endedByItself() const { return endedByItself_; }
    bool lateReplyOffered() const { return lateReplyOffered_; }
    void waitUntilDone() { thread_.join(); }

private:
    void serve(Reply reply, const QByteArray &line)
    {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        char byte = 0;
        while (::recv(client, &byte, 1, 0) == 1 && byte != '\n') {
        }
        switch (reply) {
        case Reply::WholeLine:
            if (sendAll(client, line.constData(), line.size()))
                waitForClientToGo(client, -1);
            break;
        case Reply::EndlessLine:
            flood(client);
            break;
        case Reply::TricklingLine:
            trickle(client);
            break;
        case Reply::FallsSilent:
            fallSilent(client, line);
            break;
        }
        ::close(client);
    }

    bool sendAll(int client, const char *bytes, std::size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::send(client, bytes, size, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent_ += static_cast<std::size_t>(n);
            bytes += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    void flood(int client)
    {
        const QByteArray chunk(64 * 1024, 'A');
        while (sent_ < kMostBytes) {
            if (!sendAll(client, chunk.constData(), chunk.size()))
                return;
        }
        endedByItself_ = true;
    }

    // One byte every 50 ms, or less often when the client has gone.
    void trickle(int client)
    {
        for (int i = 0; i < kMostTrickledBytes; ++i) {
            if (!sendAll(client, "A", 1) || waitForClientToGo(client, 50))
                return;
        }
        endedByItself_ = true;
    }

    // Answers the first request, stays silent on the second one for longer
    // than the client waits, then sends that reply late, as a stopped emulator
    // does once it runs again.
    void fallSilent(int client, const QByteArray &line)
    {
        if (!sendAll(client, line.constData(), line.size()))
            return;
        char byte = 0;
        while (::recv(client, &byte, 1, 0) == 1 && byte != '\n') {
        }
        const auto silence = std::chrono::milliseconds(EmulatorConnection::kReplyTimeout) + std::chrono::seconds(1);
        waitForClientToGo(client, static_cast<int>(silence.count()));
        sendAll(client, line.constData(), line.size());
        lateReplyOffered_ = true;
        waitForClientToGo(client, -1);
    }

    // Whether the client closed or shut the connection within `milliseconds` (-1: no limit).
    static bool waitForClientToGo(int client, int milliseconds)
    {
        pollfd peer {client, POLLIN, 0};
        if (::poll(&peer, 1, milliseconds) <= 0)
            return false;
        char byte = 0;
        return ::recv(client, &byte, 1, MSG_DONTWAIT) <= 0;
    }

    int listener_ = -1;
    bool listening_ = false;
    std::atomic<std::size_t> sent_ {0};
    std::atomic<bool> endedByItself_ {false};
    std::atomic<bool> lateReplyOffered_ {false};
    std::thread thread_;
};

} // namespace

Q_DECLARE_METATYPE(Reply)

class EmulatorConnectionTest : public QObject
{
    Q_OBJECT

private slots:
    void replyLines_data();
    void replyLines();
    void silenceEndsTheConnection();
};

void EmulatorConnectionTest::replyLines_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<long>("status");
    QTest::addColumn<int>("replyLength");

    const int longest = static_cast<int>(EmulatorConnection::kMaxReplyLine);
    QTest::newRow("short line") << Reply::WholeLine << QByteArray("QUEUE 0\n") << FtStatus::ok << 7;
    QTest::newRow("longest line taken") << Reply::WholeLine << QByteArray(longest, 'A') + '\n' << FtStatus::ok
                                        << longest;
    QTest::newRow("one byte too long") << Reply::WholeLine << QByteArray(longest + 1, 'A') + '\n'
                                       << FtStatus::ioError << 0;
    QTest::newRow("endless line") << Reply::EndlessLine << QByteArray() << FtStatus::ioError << 0;
    QTest::newRow("line without end in time") << Reply::TricklingLine << QByteArray() << FtStatus::ioError << 0;
}

// A broken-off reply fails the request and the connection with it, and the
// client has taken no more than the bound (plus what the socket buffers hold)
// before the server would have stopped by itself.
void EmulatorConnectionTest::replyLines()
{
    QFETCH(Reply, reply);
    QFETCH(QByteArray, line);
    QFETCH(long, status);
    QFETCH(int, replyLength);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString socketPath = dir.filePath(QStringLiteral("adapter"));
    ReplyServer server(socketPath, reply, line);
    QVERIFY(server.listening());
    auto connection = EmulatorConnection::connectTo(socketPath.toStdString());
    QVERIFY(connection);

    std::string answer;
    QCOMPARE(connection->request("QUEUE", answer), status);
    QVERIFY(!server.endedByItself());
    QCOMPARE(static_cast<int>(answer.size()), replyLength);
    if (status != FtStatus::ok)
        QCOMPARE(connection->request("QUEUE", answer), FtStatus::ioError);

    connection.reset();
    server.waitUntilDone();
    QVERIFY(!server.endedByItself());
    QVERIFY2(server.sent() < 4 * 1024 * 1024, qPrintable(QString::number(server.sent())));
}

// A request whose reply does not come in its time fails after that time, and
// the connection with it: the next request fails at once, and the reply that
// arrives late is never taken for the next request's.
void EmulatorConnectionTest::silenceEndsTheConnection()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString socketPath = dir.filePath(QStringLiteral("adapter"));
    ReplyServer server(socketPath, Reply::FallsSilent, "OK\n");
    QVERIFY(server.listening());
    auto connection = EmulatorConnection::connectTo(socketPath.toStdString());
    QVERIFY(connection);
    std::string reply;
    QCOMPARE(connection->query("PURGE RX", "OK", reply), FtStatus::ok);

    QElapsedTimer missed;
    missed.start();
    QCOMPARE(connection->query("BREAK ON", "OK", reply), FtStatus::ioError);
    const qint64 replyTimeMs = std::chrono::milliseconds(EmulatorConnection::kReplyTimeout).count();
    QVERIFY2(missed.elapsed() >= replyTimeMs - 100 && missed.elapsed() < replyTimeMs + 2000,
             qPrintable(QString::number(missed.elapsed())));

    QTRY_VERIFY_WITH_TIMEOUT(server.lateReplyOffered(), 2 * replyTimeMs);
    QElapsedTimer next;
    next.start();
    QCOMPARE(connection->query("BREAK OFF", "OK", reply), FtStatus::ioError);
    QVERIFY2(next.elapsed() < 500, qPrintable(QString::number(next.elapsed())));

    connection.reset();
    server.waitUntilDone();
}

VOLTARIS_TEST_GUILESS_MAIN("emulatorconnection", EmulatorConnectionTest)
#include "tst_emulatorconnection.moc"
