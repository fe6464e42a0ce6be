/*
 * Tests the message handlers and log set-up from outside, through child runs of this same program.
 * Each test builds a Sandbox and starts a logchild scenario through runChild. It matches the
 * child's stdout, stderr and log file against exact line patterns whose only free part is the time
 * stamp. The entry point dispatches: a first argument of --child runs the scenario and returns its
 * code, and anything else runs the QtTest slots. Settings go through the sandbox's INI file, which
 * the child reads too.
 */
#include "testregistry.h"
#include "childrun.h"
#include "logchild.h"
#include "testfiles.h"

#include "host/applicationidentity.h"
#include "interfaces/settings_keys.h"

#include <QtTest>

#include <QRegularExpression>
#include <QSettings>

#include <sys/stat.h>

namespace {

// Captures the stamp in yyyy.MM.dd hh:mm:ss form. The patterns built on it put nothing between the
// stamp and what follows.
const QString timestamp = QStringLiteral("(\\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}:\\d{2})");

// The exact log lines of a message sequence, up to the time stamp.
QRegularExpression linesPattern(const QList<ChildMessage> &messages)
{
    // \A and \z anchor the whole text, so a missing, extra or reordered line fails. Each message
    // is expected as the stamp, its tag, a space and its text; an info message with an empty tag
    // gives the stamp, a space, then "info text". A text with an embedded newline is expected as
    // is, across two lines.
    QString pattern = QStringLiteral("\\A");
    for (const ChildMessage &message : messages) {
        pattern += timestamp + QRegularExpression::escape(QString::fromLatin1(message.tag) + " " + message.text)
                   + "\\n";
    }
    return QRegularExpression(pattern + "\\z");
}

QStringList lines(const QString &text)
{
    // Empty pieces are dropped, so a trailing newline adds no line.
    return text.split('\n', Qt::SkipEmptyParts);
}

// Every time stamp lies within [before, after], to the second.
bool stampsWithin(const QString &text, const QDateTime &before, const QDateTime &after)
{
    QRegularExpressionMatchIterator it = QRegularExpression("^" + timestamp, QRegularExpression::MultilineOption)
                                             .globalMatch(text);
    while (it.hasNext()) {
        const QDateTime stamp = QDateTime::fromString(it.next().captured(1), "yyyy.MM.dd hh:mm:ss");
        // The lower bound drops before's milliseconds because stamps carry whole seconds. For
        // example, a before of 10:00:05.700 still accepts a stamp of 10:00:05. A stamp that does
        // not parse fails the check.
        if (!stamp.isValid() || stamp < before.addMSecs(-before.time().msec()) || stamp > after)
            return false;
    }
    return true;
}

// Reads the stored log path from the sandbox's settings; an invalid QVariant means nothing is
// stored.
QVariant storedLogPath(const Sandbox &sandbox)
{
    QSettings settings(sandbox.settingsFile(), QSettings::IniFormat);
    return settings.value(SettingsKeys::Log::group + "/" + SettingsKeys::Log::debuglogFilepath);
}

void storeLogPath(const Sandbox &sandbox, const QString &path)
{
    QSettings settings(sandbox.settingsFile(), QSettings::IniFormat);
    settings.setValue(SettingsKeys::Log::group + "/" + SettingsKeys::Log::debuglogFilepath, path);
}

// The file name of this test program, which names its default log file.
QString programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    void lineFormat_data();
    void lineFormat();
    void consoleIsUtf8WhateverTheLocale();
    void oneLinePerMessageUnderEightThreads();
    void fatalEndsTheProcessAfterWriting_data();
    void fatalEndsTheProcessAfterWriting();
    void defaultLogFilePath_data();
    void defaultLogFilePath();
    void setupLogging_data();
    void setupLogging();
    void eachRunStartsAFreshLog();
};

void TestLogging::lineFormat_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<bool>("toFile");
    QTest::addColumn<bool>("toConsole");
    QTest::newRow("log_console_file") << "log_console_file" << true << true;
    QTest::newRow("log_console") << "log_console" << false << true;
    QTest::newRow("log_file") << "log_file" << true << false;
    QTest::newRow("log_none") << "log_none" << false << false;
}

void TestLogging::lineFormat()
{
    QFETCH(QString, handler);
    QFETCH(bool, toFile);
    QFETCH(bool, toConsole);

    Sandbox sandbox;
    const QString logFile = sandbox.path("run.log");
    const QDateTime before = QDateTime::currentDateTime();
    const ChildResult run = runChild({"messages", handler, logFile}, sandbox);
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(run.exitCode, 0);

    const QRegularExpression expected = linesPattern(childMessages());
    const QString console = QString::fromUtf8(run.out);
    const QString file = QString::fromUtf8(TestFiles::read(logFile));
    QCOMPARE(expected.match(console).hasMatch(), toConsole);
    // A handler that writes nowhere must leave the output empty, not merely unmatched.
    QCOMPARE(console.isEmpty(), !toConsole);
    QCOMPARE(expected.match(file).hasMatch(), toFile);
    QCOMPARE(file.isEmpty(), !toFile);
    // Checks the stamps of both outputs together; empty text passes.
    QVERIFY(stampsWithin(console + file, before, after));
    // No handler sends these non-fatal messages to stderr.
    QVERIFY(run.err.isEmpty());
}

void TestLogging::consoleIsUtf8WhateverTheLocale()
{
    Sandbox sandbox;
    // Replaces the sandbox's C.UTF-8 with a plain C locale, under which the console output must
    // still be UTF-8.
    sandbox.set("LC_ALL", "C");
    sandbox.set("LANG", "C");
    const ChildResult run = runChild({"messages", "log_console", ""}, sandbox);
    QCOMPARE(run.exitCode, 0);
    // The literal is split after \x9f because a hex escape would otherwise swallow the following
    // 'e'.
    QVERIFY2(run.out.contains("[W] Gr\xc3\xbc\xc3\x9f" "e \xce\xa9 \xe2\x9a\xa1\n"), run.out.constData());
}

void TestLogging::oneLinePerMessageUnderEightThreads()
{
    Sandbox sandbox;
    const QString logFile = sandbox.path("threads.log");
    const ChildResult run = runChild({"threads", logFile}, sandbox);
    QCOMPARE(run.exitCode, 0);

    const QRegularExpression line("\\A" + timestamp + "\\[D\\] thread (\\d) message (\\d+) x{200}\\z");
    for (const QString &output : {QString::fromUtf8(run.out), QString::fromUtf8(TestFiles::read(logFile))}) {
        QVector<int> next(childThreads, 0);   // each thread's lines arrive in its own order
        const QStringList all = lines(output);
        // The console and the file must each hold exactly 8 × 300 = 2400 lines, so a lost or
        // merged line changes the count.
        QCOMPARE(all.size(), childThreads * childLinesPerThread);
        for (const QString &text : all) {
            const QRegularExpressionMatch match = line.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            // Capture 1 is the time stamp, so the thread and the number are captures 2 and 3.
            const int thread = match.captured(2).toInt();
            // A thread's lines must be numbered 0, 1, 2 and so on in order, though lines from
            // different threads may interleave.
            QCOMPARE(match.captured(3).toInt(), next[thread]++);
        }
    }
}

void TestLogging::fatalEndsTheProcessAfterWriting_data()
{
    // Reuses the four handler rows with their file and console expectations.
    lineFormat_data();
}

void TestLogging::fatalEndsTheProcessAfterWriting()
{
    QFETCH(QString, handler);
    QFETCH(bool, toFile);
    QFETCH(bool, toConsole);

    Sandbox sandbox;
    const QString logFile = sandbox.path("fatal.log");
    const ChildResult run = runChild({"fatal", handler, logFile}, sandbox);
    // The fatal message aborts the child, which QProcess reports as CrashExit.
    QCOMPARE(run.status, QProcess::CrashExit);

    const QList<ChildMessage> written{{"[D]", "before the fatal message"},
                                      {"[F]", QString::fromUtf8("fatal message \u00e4")}};
    const QRegularExpression expected = linesPattern(written);
    QCOMPARE(expected.match(QString::fromUtf8(run.out)).hasMatch(), toConsole);
    QCOMPARE(expected.match(QString::fromUtf8(TestFiles::read(logFile))).hasMatch(), toFile);
    QVERIFY(!run.out.contains("still running"));
    // Even under log_none, the fatal line goes to stderr with stamp and [F] tag, and stdout stays
    // empty.
    if (!toFile && !toConsole) {
        QVERIFY(run.out.isEmpty());
        QVERIFY2(QRegularExpression(timestamp + QRegularExpression::escape(
                     QString::fromUtf8("[F] fatal message \u00e4\n"))).match(QString::fromUtf8(run.err)).hasMatch(),
                 run.err.constData());
    }
}

void TestLogging::defaultLogFilePath_data()
{
    QTest::addColumn<QString>("programName");
    QTest::addColumn<QString>("usableFolder");   // "data", "documents" or none
    QTest::addColumn<QString>("logName");

    // A lower-case .exe suffix is replaced by .log and any other name gets .log appended, so an
    // upper-case .EXE is kept in front of .log.
    QTest::newRow("no .exe: .log appended") << "voltaris-cli" << "data" << "voltaris-cli.log";
    QTest::newRow(".exe replaced") << "voltaris-cli.exe" << "data" << "voltaris-cli.log";
    QTest::newRow("upper-case .EXE kept") << "VOLTARIS.EXE" << "data" << "VOLTARIS.EXE.log";
    QTest::newRow("data folder unusable: documents") << "voltaris-cli" << "documents" << "voltaris-cli.log";
    QTest::newRow("no folder usable: empty") << "voltaris-cli" << "" << "";
}

void TestLogging::defaultLogFilePath()
{
    QFETCH(QString, programName);
    QFETCH(QString, usableFolder);
    QFETCH(QString, logName);

    Sandbox sandbox;
    QVERIFY(QDir().mkpath(sandbox.path("bin")));
    const QString copy = sandbox.path("bin/" + programName);
    // The child runs as a copy under the chosen file name, since the default path follows the
    // running program's name.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    // Blocking XDG_DATA_HOME forces the Documents folder below HOME; blocking HOME as well leaves
    // no usable folder and an empty path.
    if (usableFolder != "data")
        sandbox.block("XDG_DATA_HOME");
    if (usableFolder.isEmpty())
        sandbox.block("HOME");

    const ChildResult run = runChild({"default-path"}, sandbox, copy);
    QCOMPARE(run.exitCode, 0);
    const QString path = QString::fromUtf8(run.out).trimmed();
    if (usableFolder == "data") {
        QCOMPARE(path, sandbox.environment().value("XDG_DATA_HOME") + "/Halvane Technologies AG/Voltaris/" + logName);
        // The data folder must exist after the child ran, even though it only printed the path.
        QVERIFY(QFileInfo(path).dir().exists());
    } else if (usableFolder == "documents") {
        QCOMPARE(path, sandbox.environment().value("HOME") + "/Documents/" + logName);
    } else {
        QCOMPARE(path, QString());
    }
}

// A stored path that cannot be opened, or names a FIFO (opening it would
// wait for a reader), falls back to the default path.
void TestLogging::setupLogging_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("stored");            // "": nothing stored; "missing folder" or "FIFO"
    QTest::addColumn<bool>("defaultBroken");
    QTest::addColumn<bool>("toFile");
    QTest::addColumn<bool>("toConsole");

    QTest::newRow("no option") << "" << "" << false << false << false;
    QTest::newRow("--log-console") << "--log-console" << "" << false << false << true;
    QTest::newRow("--log-file") << "--log-file" << "" << false << true << false;
    QTest::newRow("--log") << "--log" << "" << false << true << true;
    QTest::newRow("--log, stored path unusable") << "--log" << "missing folder" << false << true << true;
    QTest::newRow("--log-file, stored path unusable") << "--log-file" << "missing folder" << false << true << false;
    QTest::newRow("--log, stored path a FIFO") << "--log" << "FIFO" << false << true << true;
    QTest::newRow("--log-file, stored path a FIFO") << "--log-file" << "FIFO" << false << true << false;
    QTest::newRow("--log, no file opens") << "--log" << "missing folder" << true << false << true;
    QTest::newRow("--log-file, no file opens") << "--log-file" << "missing folder" << true << false << false;
}

void TestLogging::setupLogging()
{
    QFETCH(QString, option);
    QFETCH(QString, stored);
    QFETCH(bool, defaultBroken);
    QFETCH(bool, toFile);
    QFETCH(bool, toConsole);

    Sandbox sandbox;
    // The default log file the child should use, named after this test program.
    const QString defaultFile = sandbox.defaultLogFile(programName());
    const bool storedPathBroken = !stored.isEmpty();
    // The FIFO sits directly in the sandbox; the other broken case points into a folder that does
    // not exist.
    const QString storedPath = sandbox.path(stored == "FIFO" ? "voltaris.log" : "no/such/folder/voltaris.log");
    if (stored == "FIFO")
        QCOMPARE(::mkfifo(QFile::encodeName(storedPath).constData(), 0600), 0);
    if (storedPathBroken)
        storeLogPath(sandbox, storedPath);
    // Blocking both data and home leaves neither the default path nor its Documents fallback
    // usable.
    if (defaultBroken) {
        sandbox.block("XDG_DATA_HOME");
        sandbox.block("HOME");
    }
    const ChildResult run = runChild({"setup", "marker line", option}, sandbox);
    QCOMPARE(run.exitCode, 0);

    const QRegularExpression line("^" + timestamp + "\\[D\\] marker line$", QRegularExpression::MultilineOption);
    QCOMPARE(line.match(QString::fromUtf8(run.out)).hasMatch(), toConsole);
    QCOMPARE(QString::fromUtf8(run.out).isEmpty(), !toConsole);
    QCOMPARE(line.match(QString::fromUtf8(TestFiles::read(defaultFile))).hasMatch(), toFile);
    // Neither broken stored path is turned into a file: the FIFO stays where it was, and nothing
    // appears under the missing folder.
    QCOMPARE(QFileInfo::exists(storedPath), stored == "FIFO");
    // A FIFO is not a regular file, so this passes only if nothing replaced it with one.
    QVERIFY(!QFileInfo(storedPath).isFile());

    // simplified() collapses runs of whitespace, so the expected message uses single spaces around
    // the quoted path.
    const QString err = QString::fromUtf8(run.err).simplified();
    // With the default also broken, the fallback message names an empty default path, and that
    // empty path is what gets stored.
    const QString usedDefault = defaultBroken ? QString() : defaultFile;
    const QString fallback = QStringLiteral("Error opening log file ' \"%1\" '. Default file (%2) path will be used.")
                                 .arg(storedPath, usedDefault);
    QCOMPARE(err.contains(fallback), storedPathBroken);
    QCOMPARE(err.contains("Error opening default log file"), defaultBroken);
    // Without a broken stored path, stderr must stay empty.
    if (!storedPathBroken)
        QVERIFY2(err.isEmpty(), qPrintable(err));
    // The stored path is rewritten only when it failed; the console mode reads nothing.
    QCOMPARE(storedLogPath(sandbox), storedPathBroken ? QVariant(usedDefault) : QVariant());
}

void TestLogging::eachRunStartsAFreshLog()
{
    Sandbox sandbox;
    // Both runs share the sandbox's default log file, which is truncated at start, so only the
    // second marker remains.
    QCOMPARE(runChild({"setup", "first run", "--log-file"}, sandbox).exitCode, 0);
    QCOMPARE(runChild({"setup", "second run", "--log-file"}, sandbox).exitCode, 0);
    const QStringList logged = lines(QString::fromUtf8(TestFiles::read(sandbox.defaultLogFile(programName()))));
    QCOMPARE(logged.size(), 1);
    QVERIFY(logged.first().endsWith("[D] second run"));
}

VOLTARIS_TEST_ENTRY("logging")
{
    // The identity is applied before either branch, so a child scenario and the test slots run
    // under the same identity.
    QCoreApplication app(argc, argv);
    applyApplicationIdentity();
    const QStringList arguments = QCoreApplication::arguments();
    // runChild puts --child right after the program path, and the arguments after it name the
    // scenario.
    if (arguments.value(1) == QLatin1String("--child"))
        return runLogChild(arguments.mid(2));
    TestLogging test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logging.moc"
