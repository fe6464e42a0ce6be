/*
 * Runs the console program as a child process in an isolated home for end-to-end tests. launch
 * points HOME and the XDG folders into home_, passes the adapter emulator setting and starts the
 * program. finish waits for the end, then stores stdout, stderr and the exit code in out, err and
 * exitCode. start and runOverUsb choose what is launched, run chains start and finish, and
 * setSetting writes the child's settings file before a run.
 */
#include "consoleprocess.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProcess>
#include <QSettings>

namespace {

// Two minutes per run.
const int kRunTimeout = 120000;   // milliseconds

} // namespace

ConsoleProcess::ConsoleProcess() = default;

ConsoleProcess::~ConsoleProcess()
{
    // A child still running when the object goes away is killed and reaped.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

// The child's settings store is the native one of its organisation and
// application, below its XDG_CONFIG_HOME.
QString ConsoleProcess::settingsFile() const
{
    // For example, organisation Org and application App give home_/config/Org/App.conf, under the
    // XDG_CONFIG_HOME that launch sets.
    return home_.filePath(QStringLiteral("config/%1/%2.conf")
                              .arg(QCoreApplication::organizationName(), QCoreApplication::applicationName()));
}

void ConsoleProcess::setSetting(const QString &group, const QString &key, const QString &value)
{
    // QSettings writes the value out when it is destroyed at return, so the value is on disk
    // before a later run starts the child.
    QSettings settings(settingsFile(), QSettings::NativeFormat);
    settings.beginGroup(group);
    settings.setValue(key, value);
}

bool ConsoleProcess::run(const QStringList &arguments, const QString &adapters)
{
    // finish runs only when the child started.
    return start(arguments, adapters) && finish();
}

bool ConsoleProcess::start(const QStringList &arguments, const QString &adapters)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/voltaris-cli");
    // Output::Closed is the only case that goes through the shell.
    if (output_ != Output::Closed)
        return launch(program, arguments, adapters);
    // The shell closes the stream, then becomes the program.
    return launch(QStringLiteral("/bin/sh"),
                   QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" >&-"), program} + arguments,
                   adapters);
}

bool ConsoleProcess::runOverUsb(const QStringList &modelOptions, const QStringList &arguments)
{
    const QString folder = QCoreApplication::applicationDirPath();
    // The emulator gets its model options, then "--", then the console program and its arguments.
    // No adapter setting is passed.
    return launch(folder + QStringLiteral("/voltaris-usb-emulator"),
                   modelOptions + QStringList{QStringLiteral("--"), folder + QStringLiteral("/voltaris-cli")}
                       + arguments,
                   QString())
           && finish();
}

bool ConsoleProcess::endsWithExitCode(int code) const
{
    const QString last = QStringLiteral("%1\n").arg(code);
    // The last line of stderr must be the code. For code 3, "...\n3\n" or exactly "3\n" passes,
    // but "13\n" fails because a newline must come before the 3.
    const bool lastLine = err == last || err.endsWith(QLatin1Char('\n') + last);
    if (!lastLine || exitCode != code)
        qWarning().noquote() << "exit code" << exitCode << "\nstdout:" << out << "\nstderr:" << err;
    return lastLine && exitCode == code;
}

// Starts `program`; finish() waits for its end.
bool ConsoleProcess::launch(const QString &program, const QStringList &arguments, const QString &adapters)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
    // Set even when adapters is empty, as it is in runOverUsb.
    environment.insert(QStringLiteral("VOLTARIS_ADAPTER_EMULATOR"), adapters);

    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(home_.path());
    if (output_ == Output::FullDevice)
        process_.setStandardOutputFile(QStringLiteral("/dev/full"));
    process_.start(program, arguments);
    return process_.waitForStarted();
}

bool ConsoleProcess::finish()
{
    // A timeout or crash kills the child and returns false, leaving out, err and exitCode as the
    // previous run set them.
    if (!process_.waitForFinished(kRunTimeout) || process_.exitStatus() != QProcess::NormalExit) {
        process_.kill();
        process_.waitForFinished();
        return false;
    }
    out = QString::fromUtf8(process_.readAllStandardOutput());
    err = QString::fromUtf8(process_.readAllStandardError());
    exitCode = process_.exitCode();
    return true;
}
