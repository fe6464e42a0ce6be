/*
 * Tests the main window's Settings and Homelink commands by triggering their actions by object
 * name. Each test gets a fresh ScriptedPrompts that answers and records boxes and file requests,
 * and a new temporary folder for log files, whose path is stored under the log key. A LinkRecorder
 * registered as the mailto handler catches the issue-report link handed to the desktop. The cases
 * cover resetting settings, the report's subject, encoding and the cutting of large logs, and
 * copying the debug log and its failures. The last two cases switch the process to file logging,
 * and the final one relies on the live log that the one before it set up.
 */
#include "testregistry.h"
#include "dialogs/qtabout.h"
#include "dialogs/qtsettingsdialog.h"
#include "dialogs/qtterms.h"
#include "host/applicationidentity.h"
#include "host/logsetup.h"
#include "interfaces/startoptions.h"
#include "isolatedsettings.h"
#include "modalwatcher.h"
#include "scriptedprompts.h"
#include "services/defaultdocumentspath.h"
#include "shell/issuereport.h"
#include "shell/qtmainwindow.h"
#include "testfiles.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

#include <sys/stat.h>

namespace {

// The settings key holding the debug log path that the commands read.
const QString kLogKey = QStringLiteral("Log/Debuglog_filepath");
const QString kSupportAddress = QStringLiteral("support@halvane-technologies.com");
// What the report body carries when no log can be read.
const QString kNoLogText = QStringLiteral(
    "Error retrieving log file, or logging to file has been disabled (enable it by adding --log to executable)");
// What every report's body says before the log.
const QString kBodyHead = QStringLiteral("\n\n--- Debug information ---\n"
                                         "VER_PRODUCTNAME_STR: Voltaris\n"
                                         "VER_PRODUCTVERSION_STR: 3.0.2\n"
                                         "VER_COMPANYNAME_STR: Halvane Technologies AG\n"
                                         "VER_COMPANYDOMAIN_STR: halvane-technologies.com\n"
                                         "--- Log file attachement ---\n");
// The mark placed between the body head and the log's tail when the log was cut.
const QString kCutMarker = QStringLiteral("[... earlier lines left out ...]\n");

QString body(const QUrl &link)
{
    // Decoded fully, so the checks compare plain text with no percent escapes left.
    return QUrlQuery(link).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
}

QString subject(const QUrl &link)
{
    return QUrlQuery(link).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
}

// A log with lines of different lengths and characters that need encoding.
QString longLog(int lines)
{
    QString log;
    for (int line = 0; line < lines; ++line)
        log += QStringLiteral("2026.12.14 10:%1 [D] Frame %2 sent: ä & = %%\n").arg(line % 60).arg(line);
    return log;
}

} // namespace

// Records the links the desktop is asked to open.
class LinkRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> links;
public slots:
    // The slot's name matches the "open" given to setUrlHandler.
    void open(const QUrl &link) { links.append(link); }
};

// The commands of the main window's "Settings" and "Homelink" menus, with
// scripted prompts, a recording mail handler and a log in a folder of the test.
class TestCommands : public QObject
{
    Q_OBJECT

private:
    // Finds the action by object name and triggers it directly; the window is never shown.
    void trigger(const QString &action) { window->findChild<QAction *>(action)->trigger(); }

    QString file(const QString &name) const { return folder->filePath(name); }

    // The message box the command showed, the only one.
    Prompts::Message onlyMessage() const
    {
        // This returns a value, so a wrong count ends the process instead of failing a comparison.
        if (scripted->messages.size() != 1)
            qFatal("%d message boxes", int(scripted->messages.size()));
        return scripted->messages.constFirst();
    }

    // The link Report issues hands to the desktop, through the real prompts.
    QUrl reportedLink()
    {
        // With no scripted set, the real prompts hand the link to QDesktopServices, which routes
        // mailto to the recorder. A fresh set is installed again afterwards, so anything the old
        // set recorded is gone.
        scripted.reset();
        recorder.links.clear();
        trigger("actionReport_issues");
        scripted = std::make_unique<ScriptedPrompts>();
        if (recorder.links.size() != 1)
            qFatal("%d links", int(recorder.links.size()));
        return recorder.links.constFirst();
    }

    void saveDebugLogAs(const QString &target)
    {
        // The queued path answers the command's save request; an empty string plays a cancel.
        scripted->answerFile(target);
        trigger("actionSave_Debug_Log");
    }

    std::unique_ptr<IsolatedSettings> settings;
    std::unique_ptr<ScriptedPrompts> scripted;
    std::unique_ptr<QTemporaryDir> folder;
    StartOptions options;
    QtMainWindow *window = nullptr;
    LinkRecorder recorder;

private slots:
    void initTestCase()
    {
        applyApplicationIdentity();
        settings = std::make_unique<IsolatedSettings>(IsolatedSettings::KeepIdentity());
        scripted = std::make_unique<ScriptedPrompts>();
        // Owned through a raw pointer and deleted in cleanupTestCase.
        window = new QtMainWindow(&options);
        // QDesktopServices invokes the recorder's "open" slot with each mailto URL.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "open");
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        delete window;
    }

    void init()
    {
        // A new folder for each test; replacing the old one deletes it and its files.
        folder = std::make_unique<QTemporaryDir>();
        // One at a time: the one going uninstalls whatever is installed.
        scripted.reset();
        scripted = std::make_unique<ScriptedPrompts>();
    }

    // Always the window's one dialog, without blocking.
    void setupDialog()
    {
        // Two triggers still leave one dialog: the second reuses it. Because the dialog is
        // modeless, trigger returns at once.
        trigger("actionSet_up_dialog");
        trigger("actionSet_up_dialog");

        const QList<QtSettingsDialog *> dialogs = window->findChildren<QtSettingsDialog *>();
        QCOMPARE(dialogs.size(), 1);
        QVERIFY(dialogs.constFirst()->isVisible());
        QVERIFY(!dialogs.constFirst()->isModal());
        dialogs.constFirst()->close();
    }

    // A new modeless dialog each time, the window its parent.
    void aboutAndTermsOpenAnotherDialogEachTime()
    {
        trigger("actionAbout");
        trigger("actionAbout");
        trigger("actionTerms");
        trigger("actionTerms");

        const QList<QtAbout *> abouts = window->findChildren<QtAbout *>();
        const QList<QtTerms *> terms = window->findChildren<QtTerms *>();
        QCOMPARE(abouts.size(), 2);
        QCOMPARE(terms.size(), 2);
        // The four dialogs are checked alike through their QDialog base.
        for (QDialog *dialog : {static_cast<QDialog *>(abouts.at(0)), static_cast<QDialog *>(abouts.at(1)),
                                static_cast<QDialog *>(terms.at(0)), static_cast<QDialog *>(terms.at(1))}) {
            QVERIFY(dialog->isVisible());
            QVERIFY(!dialog->isModal());
            QCOMPARE(dialog->parentWidget(), window);
            dialog->close();
        }
    }

    void resetAnsweredOtherThanYesKeepsTheStore_data()
    {
        QTest::addColumn<bool>("answered");
        // "No" queues a No. "box closed" queues nothing, which the scripted prompts answer as a
        // cancel.
        QTest::newRow("No") << true;
        QTest::newRow("box closed") << false;
    }

    void resetAnsweredOtherThanYesKeepsTheStore()
    {
        QFETCH(bool, answered);
        QSettings().setValue(kLogKey, file("kept.log"));
        if (answered)
            scripted->answerMessage(QMessageBox::No);

        trigger("actionReset_settings");

        const Prompts::Message question = onlyMessage();
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.title, QStringLiteral("Voltaris"));
        QCOMPARE(question.text, QStringLiteral("You want to reset the software settings.\nAre you sure?"));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.defaultButton, QMessageBox::No);
        // The stored log path is unchanged, so the store was kept.
        QCOMPARE(QSettings().value(kLogKey).toString(), file("kept.log"));
    }

    void resetAnsweredYesEmptiesTheStore()
    {
        QSettings().setValue(kLogKey, file("gone.log"));
        // A key must exist first, or the emptiness check below would prove nothing.
        QVERIFY(!QSettings().allKeys().isEmpty());
        scripted->answerMessage(QMessageBox::Yes);

        trigger("actionReset_settings");

        // Every key is gone, the log key included.
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    // Subject and body as the mail program receives them; every character of
    // the log survives the encoding.
    void reportCarriesVersionsAndTheLog()
    {
        // Non-ASCII text plus &, %, =, ?, #, + and ~, characters that a query string escapes or
        // treats specially.
        const QString log = QStringLiteral("2026.12.14 10:00:00 [W] Grüße & 100% = done? #1 +2 ~x\nlast line\n");
        TestFiles::write(file("voltaris.log"), log.toUtf8());
        QSettings().setValue(kLogKey, file("voltaris.log"));

        const QUrl link = reportedLink();

        QCOMPARE(link.scheme(), QStringLiteral("mailto"));
        QCOMPARE(link.path(), kSupportAddress);
        // The raw form shows spaces as %20 and newlines as %0A, with the subject ahead of the
        // body.
        QVERIFY2(link.toString(QUrl::FullyEncoded)
                     .startsWith("mailto:" + kSupportAddress
                                 + "?subject=Report%20issue%20on%20Voltaris&body=%0A%0A---%20Debug%20information"),
                 qPrintable(link.toString(QUrl::FullyEncoded).left(120)));
        QCOMPARE(subject(link), QStringLiteral("Report issue on Voltaris"));
        // Decoded, the body is the head followed by the whole log, character for character.
        QCOMPARE(body(link), kBodyHead + log);
    }

    // A FIFO at the log path is no log, and opening it would block.
    void reportWithoutLogSaysSo_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("never written") << false;
        QTest::newRow("a FIFO") << true;
    }

    void reportWithoutLogSaysSo()
    {
        QFETCH(bool, fifo);
        // mkfifo returns 0 on success. In both rows the stored path names no readable regular
        // file.
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(file("voltaris.log")).constData(), 0600), 0);
        QSettings().setValue(kLogKey, file("voltaris.log"));

        // Both rows give the no-log text, and the FIFO row returns at all, so the command did not
        // block on it.
        QCOMPARE(body(reportedLink()), kBodyHead + kNoLogText);
    }

    // The link stays short enough for mail programs: the log's last lines
    // that fit, from a line start, after a mark of the cut.
    void reportCutsALargeLogToItsTail()
    {
        // 3000 lines are far more than the link can hold, so the log has to be cut.
        const QString log = longLog(3000);
        TestFiles::write(file("voltaris.log"), log.toUtf8());
        QSettings().setValue(kLogKey, file("voltaris.log"));

        const QUrl link = reportedLink();

        // toEncoded gives the fully percent-encoded link, and its bytes are measured against the
        // limit.
        const int length = link.toEncoded().size();
        QVERIFY2(length <= IssueReport::maximumLinkLength, qPrintable(QString::number(length)));
        const QString sent = body(link);
        QVERIFY(sent.startsWith(kBodyHead + kCutMarker));
        // The tail is whatever follows the head and the cut mark.
        const QString tail = sent.mid(kBodyHead.size() + kCutMarker.size());
        QVERIFY(log.endsWith(tail));
        const int start = log.size() - tail.size();
        QVERIFY(start > 0);
        // The character before the tail is a line feed, so the tail begins at a line start.
        QCOMPARE(log.at(start - 1), QLatin1Char('\n'));
        // One more line would not have fitted.
        const int previous = log.lastIndexOf(QLatin1Char('\n'), start - 2) + 1;
        // What that line would add to the link, percent-encoded as UTF-8.
        const int previousLength = log.mid(previous, start - previous).toUtf8().toPercentEncoding().size();
        // Adding it would go past the limit, so the cut kept every line that fits.
        QVERIFY(length + previousLength > IssueReport::maximumLinkLength);
    }

    void reportCuts_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("attached");

        const QString fitting = longLog(3);
        // A short log goes in whole, with no cut mark.
        QTest::newRow("short log whole") << fitting << fitting;
        // A last line without a line feed is still kept.
        QTest::newRow("without a last line feed") << fitting + "end" << fitting + "end";
        const QString huge(40000, QLatin1Char('x'));
        // The expected mark alone shows the huge last line does not fit. The first line goes too,
        // because the kept part must run to the log's end.
        QTest::newRow("last line alone too long") << "first\n" + huge << kCutMarker;
        // The last line fits, and the huge line before it is cut away.
        QTest::newRow("only the last line fits") << huge + "\nlast" << kCutMarker + "last";
    }

    // Where the cut falls, on logs built for it.
    void reportCuts()
    {
        QFETCH(QString, log);
        QFETCH(QString, attached);

        // Built directly, with no window or prompts involved.
        const QUrl link = IssueReport::mailLink(log);

        QCOMPARE(body(link), kBodyHead + attached);
        QVERIFY(link.toEncoded().size() <= IssueReport::maximumLinkLength);
    }

    // Without a mail program the user learns where to send the report.
    void reportWithoutMailProgram()
    {
        // With false, the scripted prompts play a failed mail program, and the recorder is never
        // reached.
        scripted->answerUrl(false);

        trigger("actionReport_issues");

        // The command still tried to open the link once.
        QCOMPARE(scripted->urls.size(), 1);
        const Prompts::Message box = onlyMessage();
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.title, QStringLiteral("Voltaris"));
        QCOMPARE(box.text, QStringLiteral("No mail program could be opened for the issue report.\n"
                                          "Please send your report to %1.")
                               .arg(kSupportAddress));
    }

    void saveDebugLogCopiesTheBytes_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("new file") << false;
        // The 500-byte file is longer than the log, so the copy must also cut the old end off.
        QTest::newRow("longer file replaced") << true;
    }

    void saveDebugLogCopiesTheBytes()
    {
        QFETCH(bool, targetExists);
        // CRLF, non-ASCII and a missing last line feed all have to reach the copy unchanged.
        const QByteArray log = QStringLiteral("first\r\nGrüße\nlast without line feed").toUtf8();
        TestFiles::write(file("voltaris.log"), log);
        QSettings().setValue(kLogKey, file("voltaris.log"));
        if (targetExists)
            TestFiles::write(file("copy.log"), QByteArray(500, 'z'));

        saveDebugLogAs(file("copy.log"));

        QCOMPARE(TestFiles::read(file("copy.log")), log);
        // A successful copy shows no box.
        QVERIFY(scripted->messages.isEmpty());
        const Prompts::FileRequest request = scripted->fileRequests.constFirst();
        QCOMPARE(request.mode, Prompts::FileRequest::Save);
        QCOMPARE(request.title, QStringLiteral("Choose Log file save location"));
        QCOMPARE(request.filter, QStringLiteral("Log File (*.log)\nText File (*.txt)\nAll Files (*.*)"));
        QCOMPARE(request.defaultSuffix, QStringLiteral("log"));
        QVERIFY(request.detailView);
        QVERIFY(request.anyFile);
        // Not the platform dialog but Qt's own, which saveDebugLogAppendsTheSuffix fills in
        // through its widgets.
        QVERIFY(!request.platformDialog);
        QCOMPARE(request.directory, defaultDocumentsPath());
    }

    void saveDebugLogCancelled()
    {
        TestFiles::write(file("voltaris.log"), "a line\n");
        QSettings().setValue(kLogKey, file("voltaris.log"));

        // An empty answer plays a cancelled dialog.
        saveDebugLogAs(QString());

        QCOMPARE(scripted->fileRequests.size(), 1);
        QVERIFY(scripted->messages.isEmpty());
        // Only the log is in the folder, so nothing was written.
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"voltaris.log"});
    }

    void saveDebugLogFailures_data()
    {
        QTest::addColumn<bool>("logExists");
        QTest::addColumn<bool>("logFifo");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");

        // Unlike the report's text, this one breaks the line after the comma.
        const QString noLog = QStringLiteral("Error retrieving log file,\nor logging to file has been disabled "
                                             "(enable it by adding --log to executable)");
        QTest::newRow("no log") << false << false << "copy.log" << noLog;
        QTest::newRow("log a FIFO") << false << true << "copy.log" << noLog;
        // The folder does not exist, so the target cannot be opened.
        QTest::newRow("target cannot be written") << true << false << "missing folder/copy.log"
                                                  << "Error opening target file %1";
        // The target is the log file itself.
        QTest::newRow("target is the log") << true << false << "voltaris.log"
                                           << "Error opening target file %1\nIt is the debug log file itself.";
    }

    // A critical box, and nothing written.
    void saveDebugLogFailures()
    {
        QFETCH(bool, logExists);
        QFETCH(bool, logFifo);
        QFETCH(QString, target);
        QFETCH(QString, text);
        if (logExists)
            TestFiles::write(file("voltaris.log"), "kept\n");
        // In the FIFO row no log was written first, so mkfifo creates a new node at the log path.
        if (logFifo)
            QCOMPARE(::mkfifo(QFile::encodeName(file("voltaris.log")).constData(), 0600), 0);
        QSettings().setValue(kLogKey, file("voltaris.log"));

        saveDebugLogAs(file(target));

        const Prompts::Message box = onlyMessage();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QStringLiteral("Voltaris"));
        // %1 stands for the full target path.
        QCOMPARE(box.text, text.contains("%1") ? text.arg(file(target)) : text);
        const QStringList expected = logExists ? QStringList{"voltaris.log"} : QStringList{};
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), expected);
        if (logExists)
            QCOMPARE(TestFiles::read(file("voltaris.log")), QByteArray("kept\n"));
    }

    // In the real save dialog a name typed without a suffix gets ".log".
    void saveDebugLogAppendsTheSuffix()
    {
        TestFiles::write(file("voltaris.log"), "from the dialog\n");
        QSettings().setValue(kLogKey, file("voltaris.log"));
        // With no scripted set, the real QFileDialog is shown and the watcher answers it.
        scripted.reset();
        ModalWatcher watcher;
        watcher.act([](QWidget *window) {
            auto *dialog = qobject_cast<QFileDialog *>(window);
            QVERIFY(dialog);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // The name is typed into the dialog's file name field, and Return accepts it.
            QTest::keyClicks(name, QStringLiteral("bare"));
            QTest::keyClick(name, Qt::Key_Return);
        });

        trigger("actionSave_Debug_Log");

        QVERIFY(watcher.waitForAnswered(1));
        QCOMPARE(watcher.seen().constFirst().title, QStringLiteral("Choose Log file save location"));
        // The dialog opened in the default documents folder and appended the "log" suffix to the
        // typed name.
        const QString saved = defaultDocumentsPath() + QStringLiteral("/bare.log");
        QCOMPARE(TestFiles::read(saved), QByteArray("from the dialog\n"));
        // The file lies in the real documents folder and is removed so that it does not stay
        // there.
        QVERIFY(QFile::remove(saved));
    }

    // From here on the program logs to a file. The stored path names another
    // file by now: the commands use the one being written.
    void commandsUseTheLiveLog()
    {
        // Static, because logging keeps writing into this folder for the rest of the process and
        // the next test reads it.
        static QTemporaryDir logFolder;
        const QString live = logFolder.filePath(QStringLiteral("live.log"));
        QSettings().setValue(kLogKey, live);
        StartOptions logging;
        logging.logMode = File;
        // The stored path was set just before, and the active log file turns out to be that path.
        setupLogging(logging);
        QCOMPARE(activeLogFilePath(), live);
        qDebug("a line of this run");
        TestFiles::write(file("older.log"), "a line of an older run\n");
        // The stored path now names another file, so a command that read the setting would send
        // the older run.
        QSettings().setValue(kLogKey, file("older.log"));

        const QString sent = body(reportedLink());
        QVERIFY(sent.contains("a line of this run"));
        QVERIFY(!sent.contains("older run"));

        saveDebugLogAs(file("copy.log"));
        // The copy holds exactly the bytes of the live log.
        QCOMPARE(TestFiles::read(file("copy.log")), TestFiles::read(live));
        QVERIFY(TestFiles::read(live).contains("a line of this run"));
    }

    // Also when the target is reached through a link.
    void saveDebugLogRefusesTheLiveLog_data()
    {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("its path") << false;
        QTest::newRow("a link to it") << true;
    }

    void saveDebugLogRefusesTheLiveLog()
    {
        QFETCH(bool, throughLink);
        // This works only after commandsUseTheLiveLog has turned file logging on.
        const QString live = activeLogFilePath();
        QVERIFY(!live.isEmpty());
        // A line is written so the live log has content to compare against.
        qDebug("a line before the refusal");
        const QByteArray before = TestFiles::read(live);
        QString target = live;
        if (throughLink) {
            target = file("link.log");
            // A symbolic link at another path that points to the live log.
            QVERIFY(QFile::link(live, target));
        }

        saveDebugLogAs(target);

        QCOMPARE(onlyMessage().text,
                 QStringLiteral("Error opening target file %1\nIt is the debug log file itself.").arg(target));
        // The live log was only added to, never truncated.
        QVERIFY(TestFiles::read(live).startsWith(before));
        // The live log is still a regular file and was not replaced by a link.
        QVERIFY(QFileInfo(live).isFile() && !QFileInfo(live).isSymLink());
    }
};

VOLTARIS_TEST_MAIN("commands", TestCommands)
#include "tst_commands.moc"
