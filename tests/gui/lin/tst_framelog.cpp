// The LIN page's frame log: choosing the file, the lines of the frames the
// page logs and sends, bulks, new files and their warnings.

#include "testregistry.h"
#include "linlogfile.h"
#include "linpagebench.h"
#include "logcapture.h"
#include "scriptedprompts.h"

#include "interfaces/idevice.h"
#include "interfaces/settings_keys.h"
#include "lin/model_lin_root.h"
#include "lin/qtlinwidget.h"
#include "lin/view_lin.h"
#include "services/defaultdocumentspath.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace Keys = SettingsKeys::Log;

namespace {

// Synch byte 0x55, identifier 0x3C, one data byte whose classic checksum is 0xC3.
LIN_FRAME_t loggedFrame(int64_t timestamp = 1700000000000)
{
    // An RX frame with identifier 0x3C, data byte 0x3C and checksum 0xC3; in the Dec format these
    // print as 85, 60, 60 and 195.
    LIN_FRAME_t frame(LinFrameRx);
    frame.id = 0x3C;
    frame.set_data_byte(0, 0x3C);
    frame.checksum = 0xC3;
    frame.timestamp = timestamp;
    return frame;
}

} // namespace

// Each test gets a new page bound to the KVR2730 device, a fresh temporary folder and empty log
// settings; the bench lives for the whole run.
class TestLinFrameLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void choosingTheFile();
    void fileThatCannotBeWritten();
    void dataFormats_data();
    void dataFormats();
    void bulkWrite();
    void newFiles_data();
    void newFiles();
    void nameWithoutNumberPatternEndsLogging();
    void timestampGoingBack();
    void sentFramesAreLoggedAsTheyWent();
    void loggingWithoutDeviceIsRefused();

private:
    // Chooses `name` in the log folder through the page's file dialog.
    void chooseLogFile(const QString &name);
    QString path(const QString &name) const { return folder->filePath(name); }
    QCheckBox *logging() const { return page->findChild<QCheckBox *>("checkBox_enableLogging"); }

    std::unique_ptr<LinPageBench> bench;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QtLINWidget> page;
};

void TestLinFrameLog::initTestCase()
{
    bench = std::make_unique<LinPageBench>();
}

void TestLinFrameLog::init()
{
    // Removing the log group keeps a format, bulk or new-file setting of one test out of the next.
    QSettings().remove(Keys::group);
    prompts = std::make_unique<ScriptedPrompts>();
    folder = std::make_unique<QTemporaryDir>();
    page = std::make_unique<QtLINWidget>();
    page->set_device(bench->device("pluginKVR2730"));
}

void TestLinFrameLog::cleanup()
{
    // The page is freed before the prompts it asks through.
    page.reset();
    prompts.reset();
    bench->emulator().stop();
}

void TestLinFrameLog::chooseLogFile(const QString &name)
{
    // The answer is scripted before the click, so the page's file dialog returns this path.
    prompts->answerFile(path(name));
    page->findChild<QToolButton *>("toolButton_selectLogfile")->click();
}

void TestLinFrameLog::choosingTheFile()
{
    // Without the remembered path the dialog opens in the default documents folder.
    QSettings().remove(QStringLiteral("Paths"));
    page->findChild<QToolButton *>("toolButton_selectLogfile")->click();
    QCOMPARE(prompts->fileRequests.size(), 1);
    const Prompts::FileRequest &request = prompts->fileRequests.at(0);
    QCOMPARE(request.mode, Prompts::FileRequest::Save);
    QCOMPARE(request.title, QStringLiteral("Select Logfile"));
    QCOMPARE(request.filter, QStringLiteral("CSV Files (*.csv)\nAll Files (*.*)"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("csv"));
    QCOMPARE(request.directory, QDir(defaultDocumentsPath()).absolutePath());
    QVERIFY(request.detailView);
    QVERIFY(request.anyFile);
    // Logging cannot be switched on before a file is chosen.
    QVERIFY(!logging()->isEnabled());

    chooseLogFile(QStringLiteral("log.csv"));
    QVERIFY(logging()->isEnabled());
    // Choosing a file switches logging on and writes the header line at once.
    QVERIFY(logging()->isChecked());
    QCOMPARE(LinLogFile::lines(path("log.csv")), QStringList{LinLogFile::header()});
    // The folder of the chosen file is remembered for the next file dialog.
    QCOMPARE(QSettings().value(QStringLiteral("Paths/LastFilepath")).toString(), folder->path());
}

void TestLinFrameLog::fileThatCannotBeWritten()
{
    chooseLogFile(QStringLiteral("log.csv"));
    // A folder named folder.csv cannot be opened for writing, so choosing it switches logging off
    // and unchecks it, though log.csv worked before.
    QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("folder.csv")));
    chooseLogFile(QStringLiteral("folder.csv"));
    QVERIFY(!logging()->isEnabled());
    QVERIFY(!logging()->isChecked());
    QCOMPARE(prompts->messages.size(), 1);
    QCOMPARE(prompts->messages.at(0).title, QCoreApplication::applicationName());
    QVERIFY2(prompts->messages.at(0).text.startsWith(
                 QStringLiteral("No write access to file %1: ").arg(path("folder.csv"))),
             qPrintable(prompts->messages.at(0).text));
    // The message must carry a reason after the colon, not end on it.
    QVERIFY(!prompts->messages.at(0).text.endsWith(QStringLiteral(": ")));
}

void TestLinFrameLog::dataFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("line");

    // The Dec row prints 0x55, 0x3C, 0x3C and 0xC3 as 85, 60, 60 and 195; Hex0x adds a prefix to
    // each Hex value.
    QTest::newRow("Dec") << "Dec" << "RX;1700000000000;19200;85;60;60;;;;;;;;195";
    QTest::newRow("Hex") << "Hex" << "RX;1700000000000;19200;55;3C;3C;;;;;;;;C3";
    QTest::newRow("Hex0x") << "Hex0x" << "RX;1700000000000;19200;0x55;0x3C;0x3C;;;;;;;;0xC3";
}

void TestLinFrameLog::dataFormats()
{
    QFETCH(QString, format);
    QFETCH(QString, line);

    LinLogFile::setSetting(Keys::linlogDataformat, format);
    chooseLogFile(QStringLiteral("log.csv"));
    LIN_FRAME_t frame = loggedFrame();
    QVERIFY(page->logFrame(&frame));
    QCOMPARE(LinLogFile::lines(path("log.csv")), (QStringList{LinLogFile::header(), line}));
    // Logging leaves the frame's checksum as it was.
    QCOMPARE(int(frame.checksum), 0xC3);
}

void TestLinFrameLog::bulkWrite()
{
    // With a bulk of 10, nine frames stay unwritten and only the header is on disk; the tenth
    // writes all ten, giving 1 + 10 = 11 lines.
    LinLogFile::setSetting(Keys::linlogBulkwrite, 10);
    chooseLogFile(QStringLiteral("log.csv"));
    for (int logged = 1; logged < 10; ++logged) {
        LIN_FRAME_t frame = loggedFrame(logged);
        QVERIFY(page->logFrame(&frame));
    }
    QCOMPARE(LinLogFile::lines(path("log.csv")), QStringList{LinLogFile::header()});
    LIN_FRAME_t tenth = loggedFrame(10);
    QVERIFY(page->logFrame(&tenth));
    QCOMPARE(LinLogFile::lines(path("log.csv")).size(), 11);
    QCOMPARE(LinLogFile::lines(path("log.csv")).last(), QStringLiteral("RX;10;19200;85;60;60;;;;;;;;195"));
}

void TestLinFrameLog::newFiles_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("next");

    // A name without a number gets _1, _2; lin7.csv counts on from its 7, as lin_8.csv and
    // lin_9.csv.
    QTest::newRow("counting from 1") << "log.csv" << QStringList{"log_1.csv", "log_2.csv"};
    QTest::newRow("counting on") << "lin7.csv" << QStringList{"lin_8.csv", "lin_9.csv"};
}

// Two lines a file: each file starts with the header line.
void TestLinFrameLog::newFiles()
{
    QFETCH(QString, first);
    QFETCH(QStringList, next);

    LinLogFile::setSetting(Keys::linlogNewfile, 2);
    chooseLogFile(first);
    for (int logged = 1; logged <= 5; ++logged) {
        LIN_FRAME_t frame = loggedFrame(logged);
        QVERIFY(page->logFrame(&frame));
    }
    // The first file holds the header and frames 1 and 2; frames 3 and 4 go to the next file and
    // frame 5 to the one after.
    QCOMPARE(LinLogFile::lines(path(first)).size(), 3);
    QCOMPARE(LinLogFile::lines(path(next.at(0))), (QStringList{LinLogFile::header(), "RX;3;19200;85;60;60;;;;;;;;195",
                                                     "RX;4;19200;85;60;60;;;;;;;;195"}));
    QCOMPARE(LinLogFile::lines(path(next.at(1))), (QStringList{LinLogFile::header(), "RX;5;19200;85;60;60;;;;;;;;195"}));
    QVERIFY(logging()->isChecked());
    QCOMPARE(prompts->messages.size(), 0);
}

// The warning waits until the logging caller has returned.
void TestLinFrameLog::nameWithoutNumberPatternEndsLogging()
{
    LinLogFile::setSetting(Keys::linlogNewfile, 1);
    // "linlog" has no number to count on from, so the first new file cannot be named.
    chooseLogFile(QStringLiteral("linlog"));
    LIN_FRAME_t frame = loggedFrame();
    // The frame is written, and then logging ends: logFrame returns false and logging is
    // unchecked, while the warning is shown only once the event loop runs.
    QVERIFY(!page->logFrame(&frame));
    QVERIFY(!logging()->isChecked());
    QCOMPARE(prompts->messages.size(), 0);
    QTRY_COMPARE(prompts->messages.size(), 1);
    QCOMPARE(prompts->messages.at(0).icon, QMessageBox::Warning);
    QCOMPARE(prompts->messages.at(0).title, QCoreApplication::applicationName());
    QCOMPARE(prompts->messages.at(0).text,
             QStringLiteral("Not possible to create new file based on %1: Pattern could not be recognized.")
                 .arg(path("linlog")));
    // The file keeps the header and the frame logged before logging ended.
    QCOMPARE(LinLogFile::lines(path("linlog")).size(), 2);
    // With logging off, logFrame returns true and writes nothing.
    QVERIFY(page->logFrame(&frame));
    QCOMPARE(LinLogFile::lines(path("linlog")).size(), 2);
}

void TestLinFrameLog::timestampGoingBack()
{
    chooseLogFile(QStringLiteral("log.csv"));
    LIN_FRAME_t later = loggedFrame(2000);
    LIN_FRAME_t earlier = loggedFrame(1000);
    LogCapture log;
    QVERIFY(page->logFrame(&later));
    QVERIFY(page->logFrame(&earlier));
    // A timestamp before the last one writes one error to the log, and the frame is still written.
    QCOMPARE(log.containing(QStringLiteral("logFrame: Timestamp error")).size(), 1);
    QCOMPARE(LinLogFile::lines(path("log.csv")).last(), QStringLiteral("RX;1000;19200;85;60;60;;;;;;;;195"));
}

// An RX frame's line holds its bytes and the checksum the device computed; a
// TX frame's the bytes and checksum of the answer, also a wrong checksum.
void TestLinFrameLog::sentFramesAreLoggedAsTheyWent()
{
    // The emulator answers header 11 with 23 45 and checksum FF.
    IDevice *device = bench->deviceOnBus("pluginKVR2760", {"--respond", "11=2345FF"});
    page = std::make_unique<QtLINWidget>();
    QDomElement root = LinPageBench::linDescription(device);
    // The page takes its frames from the device's LIN description before it is bound to the
    // device.
    page->read_mapping(root);
    page->set_device(device);
    LinLogFile::setSetting(Keys::linlogDataformat, QStringLiteral("Hex"));
    chooseLogFile(QStringLiteral("log.csv"));
    LinPageBench::model(LinPageBench::rxView(*page))->item(0)->setCheckState(Qt::Checked);
    LinPageBench::model(LinPageBench::txView(*page))->item(0)->setCheckState(Qt::Checked);
    // The time before sending is a lower bound for the RX line's timestamp, which is then masked
    // because it varies.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    page->send_selected_rx_frames();
    page->send_selected_tx_frames();

    const QStringList lines = LinLogFile::lines(path("log.csv"));
    QCOMPARE(lines.size(), 3);
    QStringList rx = lines.at(1).split(QLatin1Char(';'));
    QVERIFY(rx.at(1).toLongLong() >= before);
    rx[1] = QStringLiteral("<time>");
    // Enhanced checksum of E9 and four zero bytes.
    QCOMPARE(rx.join(QLatin1Char(';')), QStringLiteral("RX;<time>;19200;55;E9;00;00;00;00;;;;;16"));
    QStringList tx = lines.at(2).split(QLatin1Char(';'));
    tx[1] = QStringLiteral("<time>");
    // The TX line holds the answer's bytes 23 45 and its checksum FF as received.
    QCOMPARE(tx.join(QLatin1Char(';')), QStringLiteral("TX;<time>;19200;55;11;23;45;;;;;;;FF"));
}

void TestLinFrameLog::loggingWithoutDeviceIsRefused()
{
    chooseLogFile(QStringLiteral("log.csv"));
    // Logging is still checked when the device is unbound, so the frame is refused and the reason
    // logged once.
    page->set_device(nullptr);
    LogCapture log;
    LIN_FRAME_t frame = loggedFrame();
    QVERIFY(!page->logFrame(&frame));
    QCOMPARE(log.containing(QStringLiteral("no device is bound to the LIN page")).size(), 1);
    // With logging off the frame is accepted and nothing beyond the header reaches the file.
    logging()->setChecked(false);
    QVERIFY(page->logFrame(&frame));
    QCOMPARE(LinLogFile::lines(path("log.csv")), QStringList{LinLogFile::header()});
}

VOLTARIS_TEST_MAIN("framelog", TestLinFrameLog)
#include "tst_framelog.moc"
