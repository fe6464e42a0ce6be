// The LIN frame log: a frame's line in each number format, the names the log
// continues in, bulks, new files, and lines that belong to the file they were
// logged for.

#include "testregistry.h"
#include "isolatedsettings.h"
#include "linlogfile.h"
#include "logcapture.h"

#include "interfaces/settings_keys.h"
#include "lin/linframelog.h"
#include "lin/linframelogline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace Keys = SettingsKeys::Log;

namespace {

// Fills all eight data bytes (10 to 17) whatever size is given, so a line's data cells show how
// many bytes the log takes from the frame; id 0x3C and checksum 0xC3 read 60 and 195 in Dec.
LIN_FRAME_t frame(int type, int size, int64_t timestamp = 1000)
{
    LIN_FRAME_t made(type);
    made.id = 0x3C;
    made.size = static_cast<uint8_t>(size);
    for (int byte = 0; byte < 8; ++byte)
        made.data[byte] = static_cast<uint8_t>(byte + 10);
    made.checksum = 0xC3;
    made.timestamp = timestamp;
    return made;
}

} // namespace

class TestFrameLog : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void line_data();
    void line();
    void nextFileName_data();
    void nextFileName();

    void headerFirst();
    void bulkWaitsForItsLastLine();
    void newFilesCarryOnNumbering();
    void pendingLinesStayWithTheirFile();
    void pendingLinesAreWrittenAtTheEnd();
    void timestampGoingBackIsReportedAndLogged();
    void withoutFileNothingIsCollected();
    void newFileThatCannotBeWrittenClosesTheLog();

private:
    QString path(const QString &name) const { return folder->filePath(name); }

    // Both are replaced in init before every test; replacing the QTemporaryDir removes the
    // previous folder along with its files.
    std::unique_ptr<IsolatedSettings> settings;
    std::unique_ptr<QTemporaryDir> folder;
};

void TestFrameLog::init()
{
    settings = std::make_unique<IsolatedSettings>();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void TestFrameLog::line_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("received");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // Cells run type, timestamp, baud, sync, id, eight data cells and checksum; 85 is the sync
    // byte 0x55 in Dec, and with size 2 the first two data cells hold 10 and 11 while the other
    // six stay empty.
    QTest::newRow("RX, Dec: as many data cells as bytes")
        << 0 << 2 << 0 << "Dec" << "RX;1000;19200;85;60;10;11;;;;;;;195";
    QTest::newRow("RX, Hex") << 0 << 1 << 0 << "Hex" << "RX;1000;19200;55;3C;0A;;;;;;;;C3";
    QTest::newRow("RX, Hex0x") << 0 << 1 << 0 << "Hex0x" << "RX;1000;19200;0x55;0x3C;0x0A;;;;;;;;0xC3";
    // TX rows take as many data cells as received_length says, not size: 3 received of 4 gives
    // 0A;0B;0C, and type 5 likewise shows one data cell for received 1 with size 0.
    QTest::newRow("TX: as many data cells as received")
        << 1 << 4 << 3 << "Hex" << "TX;1000;19200;55;3C;0A;0B;0C;;;;;;C3";
    QTest::newRow("TX without answer") << 1 << 4 << 0 << "Dec" << "TX;1000;19200;85;60;;;;;;;;;195";
    QTest::newRow("another type has no type cell") << 5 << 0 << 1 << "Dec" << "1000;19200;85;60;10;;;;;;;;195";
    // The format name is matched by case, so "hex" ends the line after the baud cell.
    QTest::newRow("unknown format: no byte cells") << 0 << 8 << 0 << "hex" << "RX;1000;19200;";
}

void TestFrameLog::line()
{
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(int, received);
    QFETCH(QString, format);
    QFETCH(QString, expected);

    LIN_FRAME_t logged = frame(type, size);
    logged.received_length = static_cast<uint8_t>(received);
    const QStringList cells = LinFrameLogLine::cells(logged, format);
    // The newline is a cell of its own, so joining the cells with no separator gives the whole
    // line.
    QCOMPARE(cells.last(), QStringLiteral("\n"));
    QCOMPARE(cells.join(QString()), expected + QLatin1Char('\n'));
}

void TestFrameLog::nextFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("next");

    // A trailing number before the last extension goes up by one behind '_', and a name without a
    // number gets _1: lin_9 becomes lin_10 and lin7 becomes lin_8; dots in the folder are not
    // taken as an extension.
    QTest::newRow("no number yet") << "/logs/lin.csv" << "/logs/lin_1.csv";
    QTest::newRow("counted up") << "/logs/lin_1.csv" << "/logs/lin_2.csv";
    QTest::newRow("more digits") << "/logs/lin_9.csv" << "/logs/lin_10.csv";
    QTest::newRow("number without underscore") << "/logs/lin7.csv" << "/logs/lin_8.csv";
    QTest::newRow("zero starts at one") << "/logs/lin_0.csv" << "/logs/lin_1.csv";
    QTest::newRow("dots in the folder stay") << "/logs/run.2024/lin.csv" << "/logs/run.2024/lin_1.csv";
    QTest::newRow("last extension only") << "/logs/lin.tar.gz" << "/logs/lin.tar_1.gz";
    // No extension, or one holding a sign such as '-', gives an empty name.
    QTest::newRow("no extension") << "/logs/linlog" << "";
    QTest::newRow("no extension, dotted folder") << "/logs.old/linlog" << "";
    QTest::newRow("extension with other signs") << "/logs/lin.c-v" << "";
}

void TestFrameLog::nextFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, next);
    QCOMPARE(LinFrameLog::nextFileName(name), next);
}

void TestFrameLog::headerFirst()
{
    LinFrameLog log;
    QVERIFY(log.open(path("log.csv")));
    QCOMPARE(log.log(frame(0, 1)), LinFrameLog::Outcome::Logged);
    // Opening writes the header at once, so the first logged line follows it.
    QCOMPARE(LinLogFile::lines(path("log.csv")), (QStringList{LinLogFile::header(), "RX;1000;19200;85;60;10;;;;;;;;195"}));
}

void TestFrameLog::bulkWaitsForItsLastLine()
{
    // With bulkwrite at 3, lines wait until the third arrives and are then written together: 1
    // line (the header) before, 1 + 3 = 4 after.
    LinLogFile::setSetting(Keys::linlogBulkwrite, 3);
    LinFrameLog log;
    QVERIFY(log.open(path("log.csv")));
    log.log(frame(0, 0));
    log.log(frame(0, 0));
    QCOMPARE(LinLogFile::lines(path("log.csv")).size(), 1);
    log.log(frame(0, 0));
    QCOMPARE(LinLogFile::lines(path("log.csv")).size(), 4);
}

void TestFrameLog::newFilesCarryOnNumbering()
{
    // With newfile at 2 each file takes two lines; the third frame goes to log_1.csv and the fifth
    // to log_2.csv, each named from the file just filled, and fileName follows.
    LinLogFile::setSetting(Keys::linlogNewfile, 2);
    LinFrameLog log;
    QVERIFY(log.open(path("log.csv")));
    for (int count = 1; count <= 5; ++count)
        QCOMPARE(log.log(frame(0, 0, count)), LinFrameLog::Outcome::Logged);
    QCOMPARE(LinLogFile::lines(path("log.csv")), (QStringList{LinLogFile::header(), "RX;1;19200;85;60;;;;;;;;;195",
                                                     "RX;2;19200;85;60;;;;;;;;;195"}));
    // mid(1) skips the first line of log_1.csv.
    QCOMPARE(LinLogFile::lines(path("log_1.csv")).mid(1), (QStringList{"RX;3;19200;85;60;;;;;;;;;195",
                                                             "RX;4;19200;85;60;;;;;;;;;195"}));
    QCOMPARE(LinLogFile::lines(path("log_2.csv")), (QStringList{LinLogFile::header(), "RX;5;19200;85;60;;;;;;;;;195"}));
    QCOMPARE(log.fileName(), path("log_2.csv"));
}

// Opening another file writes what waits into the first; the second counts
// its lines from the start.
void TestFrameLog::pendingLinesStayWithTheirFile()
{
    // Bulk 2 and a new file every 3 lines: frames 1 and 2 are written, frame 3 waits, and opening
    // second.csv writes it, giving first.csv 1 + 3 = 4 lines.
    LinLogFile::setSetting(Keys::linlogBulkwrite, 2);
    LinLogFile::setSetting(Keys::linlogNewfile, 3);
    LinFrameLog log;
    QVERIFY(log.open(path("first.csv")));
    log.log(frame(0, 0, 1));
    log.log(frame(0, 0, 2));
    log.log(frame(0, 0, 3));
    QVERIFY(log.open(path("second.csv")));
    QCOMPARE(LinLogFile::lines(path("first.csv")).size(), 4);
    log.log(frame(0, 0, 4));
    log.log(frame(0, 0, 5));
    QCOMPARE(LinLogFile::lines(path("second.csv")).size(), 3);
    QVERIFY(!QFile::exists(path("second_1.csv")));
}

void TestFrameLog::pendingLinesAreWrittenAtTheEnd()
{
    // With bulkwrite at 10 one frame never fills a bulk; it still reaches the file when the log is
    // destroyed at the end of the scope, and close() writes it likewise.
    LinLogFile::setSetting(Keys::linlogBulkwrite, 10);
    {
        LinFrameLog log;
        QVERIFY(log.open(path("log.csv")));
        log.log(frame(0, 0));
        QCOMPARE(LinLogFile::lines(path("log.csv")).size(), 1);
    }
    QCOMPARE(LinLogFile::lines(path("log.csv")).size(), 2);
    LinFrameLog log;
    QVERIFY(log.open(path("closed.csv")));
    log.log(frame(0, 0));
    log.close();
    QCOMPARE(LinLogFile::lines(path("closed.csv")).size(), 2);
}

void TestFrameLog::timestampGoingBackIsReportedAndLogged()
{
    LinFrameLog log;
    QVERIFY(log.open(path("log.csv")));
    // The capture starts after open, so only messages from logging are seen.
    LogCapture capture;
    log.log(frame(0, 0, 2000));
    QVERIFY(capture.containing(QStringLiteral("Timestamp error")).isEmpty());
    // A timestamp 1 below the last one is still logged and written, and reported once as
    // "logFrame: Timestamp error".
    QCOMPARE(log.log(frame(0, 0, 1999)), LinFrameLog::Outcome::Logged);
    QCOMPARE(capture.containing(QStringLiteral("logFrame: Timestamp error")).size(), 1);
    QCOMPARE(LinLogFile::lines(path("log.csv")).last(), QStringLiteral("RX;1999;19200;85;60;;;;;;;;;195"));
}

void TestFrameLog::withoutFileNothingIsCollected()
{
    LinFrameLog log;
    // A frame logged before open is dropped, not kept for later: after open the file holds only
    // the header.
    QCOMPARE(log.log(frame(0, 0)), LinFrameLog::Outcome::NotOpen);
    QVERIFY(log.open(path("log.csv")));
    QCOMPARE(LinLogFile::lines(path("log.csv")), QStringList{LinLogFile::header()});
}

void TestFrameLog::newFileThatCannotBeWrittenClosesTheLog()
{
    // With newfile at 1 the first frame fills log.csv, and a folder named log_1.csv then stands
    // where the next file should go.
    LinLogFile::setSetting(Keys::linlogNewfile, 1);
    QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("log_1.csv")));
    LinFrameLog log;
    QVERIFY(log.open(path("log.csv")));
    // The line reaches log.csv (header plus 1 = 2 lines) before the switch fails in the same call;
    // the log is then closed, keeps the failed name, reports an error, and later frames get
    // NotOpen.
    QCOMPARE(log.log(frame(0, 0)), LinFrameLog::Outcome::NoWriteAccess);
    QVERIFY(!log.isOpen());
    QCOMPARE(log.fileName(), path("log_1.csv"));
    QVERIFY(!log.errorString().isEmpty());
    QCOMPARE(log.log(frame(0, 0)), LinFrameLog::Outcome::NotOpen);
    QCOMPARE(LinLogFile::lines(path("log.csv")).size(), 2);
}

VOLTARIS_TEST_GUILESS_MAIN("framelog", TestFrameLog)
#include "tst_framelog.moc"
