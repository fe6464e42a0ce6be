/*
 * Tests the console program's device listing and exit-code output in two ways. deviceNameListing
 * calls ConsoleRunner inside this process. The other tests start the built voltaris-cli through
 * ConsoleRun, with HOME and the XDG folders pointed into a temporary directory. The checks cover
 * the exact listing text, the exit code written as the last line on standard error, the order of
 * log lines under --log-console, and shipped plug-ins being found from any working folder.
 */
#include "testregistry.h"
#include "consolerunner.h"
#include "shippedchips.h"

#include <host/applicationidentity.h>
#include <interfaces/settings_keys.h>
#include <interfaces/startoptions.h>

#include <QtTest>

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QString listingLine(const QString &name)
{
    // Example: "FixDevice (use --device=\"FixDevice\")"; an empty name gives " (use
    // --device=\"\")".
    return name + " (use --device=\"" + name + "\")";
}

// Runs the real program with its own settings and data folders.
class ConsoleRun
{
public:
    explicit ConsoleRun(const QString &pluginSubDir = QString())
    {
        // The three variables send the child's settings and data into home, away from the user's
        // own.
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        if (!pluginSubDir.isEmpty()) {
            // Writes the child's INI settings file directly; the path must be the one the child's
            // default QSettings opens under the config folder.
            QSettings settings(home.filePath("config/Halvane Technologies AG/Voltaris.conf"), QSettings::IniFormat);
            settings.setValue(SettingsKeys::Directory::group + "/" + SettingsKeys::Directory::pluginSubDir,
                              pluginSubDir);
        }
    }

    bool run(const QStringList &arguments, const QString &workingFolder)
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workingFolder);
        // The program is expected next to the test binary.
        process.start(QCoreApplication::applicationDirPath() + "/voltaris-cli", arguments);
        // Waits at most 60 s; a timeout or a crash returns false without reading any output, and
        // exitCode stays -1.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return false;
        out = QString::fromUtf8(process.readAllStandardOutput());
        err = QString::fromUtf8(process.readAllStandardError());
        exitCode = process.exitCode();
        return true;
    }

    QString out;
    QString err;
    int exitCode = -1;

private:
    QTemporaryDir home;
    // Starts from the test's own environment, so everything except the three variables set in the
    // constructor is inherited.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

} // namespace

class TestConsole : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deviceNameListing();
    void noOptionWritesOnlyTheExitCode();
    void actionsThenExitCodeWithConsoleLog();
    void shippedDevicesFromAnyWorkingFolder();
};

void TestConsole::initTestCase()
{
    applyApplicationIdentity();
    QVERIFY(QFileInfo::exists(QCoreApplication::applicationDirPath() + "/voltaris-cli"));
}

void TestConsole::deviceNameListing()
{
    // Points the plug-in folder setting at the mixed fixture plug-ins in this process's default
    // settings before the runner is made.
    QSettings().setValue(SettingsKeys::Directory::group + "/" + SettingsKeys::Directory::pluginSubDir,
                         "fixture-plugins/mixed");
    StartOptions options;
    options.getDeviceNames = 1;
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);

    QCOMPARE(ConsoleRunner(&options, out, err).run(), 0);

    // A text ending in "\n\n" splits into two empty trailing items, which the two takeLast calls
    // remove.
    QStringList listed = outText.split('\n');
    QCOMPARE(listed.takeFirst(), QString("Device name(s):"));
    QCOMPARE(listed.takeLast(), QString());     // the text ends with a line end
    QCOMPARE(listed.takeLast(), QString());     // the listing ends with an empty line
    // Sorted because the listing has no fixed order; the empty name's line starts with a space and
    // sorts first, matching expected.
    listed.sort();
    const QStringList expected{listingLine(""), listingLine("FixBroken"), listingLine("FixCrossed"),
                               listingLine("FixDevice"), listingLine("FixShared"), listingLine("FixTen")};
    QCOMPARE(listed, expected);
    QCOMPARE(errText, QString("0\n"));
}

void TestConsole::noOptionWritesOnlyTheExitCode()
{
    ConsoleRun console;
    // No arguments at all, run from the temporary folder.
    QVERIFY(console.run({}, QDir::tempPath()));
    QCOMPARE(console.exitCode, 0);
    QCOMPARE(console.out, QString());
    QCOMPARE(console.err, QString("0\n"));
}

void TestConsole::actionsThenExitCodeWithConsoleLog()
{
    ConsoleRun console("fixture-plugins/mixed");
    QVERIFY(console.run({"--get-device-names", "--log-console"}, QDir::tempPath()));
    QCOMPARE(console.exitCode, 0);

    const QStringList out = console.out.split('\n');
    // Index of the first line containing text, or -1 when there is none.
    auto indexOf = [&out](const QString &text) {
        for (int i = 0; i < out.size(); ++i) {
            if (out[i].contains(text))
                return i;
        }
        return -1;
    };
    const int devices = indexOf("[D] Successfully loaded device plugin: (");
    const int profiles = indexOf("[D] Successfully loaded communication profiles: (");
    const int header = indexOf("Device name(s):");
    const int end = indexOf("[D] QuickRun return: 0");
    QVERIFY(devices >= 0);
    // Plug-ins are logged loaded before profiles, both come before the listing header, and the
    // return line comes after it; together with devices >= 0, this chain proves all four lines are
    // present.
    QVERIFY(devices < profiles && profiles < header && header < end);
    QVERIFY(out.contains(listingLine("FixDevice")));
    // With --log-console the log goes to standard output; standard error still holds only the
    // code.
    QCOMPARE(console.err, QString("0\n"));
}

void TestConsole::shippedDevicesFromAnyWorkingFolder()
{
    QStringList names;
    // The communication plug-in's file, checked along with the chips' own plug-ins.
    QStringList files{"Ferrocomm"};
    for (const ShippedChip &chip : shippedChips()) {
        names << chip.plugin.name;
        files << chip.plugin.file;
    }
    const QString plugins = QCoreApplication::applicationDirPath() + "/plugins/lib";
    for (const QString &file : files) {
        if (!QFileInfo::exists(plugins + file + ".so"))
            QSKIP(qPrintable("shipped plug-in not built yet: " + plugins + file + ".so"));
    }

    // A fresh, empty working folder, so plug-ins cannot be found relative to the current
    // directory.
    QTemporaryDir elsewhere;
    ConsoleRun console;
    QVERIFY(console.run({"--get-device-names"}, elsewhere.path()));
    QCOMPARE(console.exitCode, 0);
    // SkipEmptyParts drops the trailing empty lines that deviceNameListing removes by hand.
    QStringList listed = console.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(listed.takeFirst(), QString("Device name(s):"));
    listed.sort();
    QStringList expected;
    for (const QString &name : names)
        expected << listingLine(name);
    expected.sort();
    QCOMPARE(listed, expected);
    // endsWith rather than equality: other lines may come before the code on standard error.
    QVERIFY(console.err.endsWith("0\n"));
}

VOLTARIS_TEST_GUILESS_MAIN("console", TestConsole)
#include "tst_console.moc"
