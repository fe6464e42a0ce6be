#include "consoleprocess.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProcess>
#include <QSettings>

namespace {

const int kRunTimeout = 120000;   // milliseconds

} // namespace

ConsoleProcess::ConsoleProcess() = default;

// The child's settings store is the native one of its organisation and
// application, below its XDG_CONFIG_HOME.
QString ConsoleProcess::settingsFile() const
{
    return home_.filePath(QStringLiteral("config/%1/%2.conf")
                              .arg(QCoreApplication::organizationName(), QCoreApplication::applicationName()));
}

void ConsoleProcess::setSetting(const QString &group, const QString &key, const QString &value)
{
    QSettings settings(settingsFile(), QSettings::NativeFormat);
    settings.beginGroup(group);
    settings.setValue(key, value);
}

bool ConsoleProcess::run(const QStringList &arguments, const QString &adapters)
{
    return execute(QCoreApplication::applicationDirPath() + QStringLiteral("/voltaris-cli"), arguments, adapters);
}

bool ConsoleProcess::runOverUsb(const QStringList &modelOptions, const QStringList &arguments)
{
    const QString folder = QCoreApplication::applicationDirPath();
    return execute(folder + QStringLiteral("/voltaris-usb-emulator"),
                   modelOptions + QStringList{QStringLiteral("--"), folder + QStringLiteral("/voltaris-cli")}
                       + arguments,
                   QString());
}

bool ConsoleProcess::endsWithExitCode(int code) const
{
    const QString last = QStringLiteral("%1\n").arg(code);
    const bool lastLine = err == last || err.endsWith(QLatin1Char('\n') + last);
    if (!lastLine || exitCode != code)
        qWarning().noquote() << "exit code" << exitCode << "\nstdout:" << out << "\nstderr:" << err;
    return lastLine && exitCode == code;
}

bool ConsoleProcess::execute(const QString &program, const QStringList &arguments, const QString &adapters)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("VOLTARIS_ADAPTER_EMULATOR"), adapters);

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home_.path());
    process.start(program, arguments);
    if (!process.waitForFinished(kRunTimeout) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    out = QString::fromUtf8(process.readAllStandardOutput());
    err = QString::fromUtf8(process.readAllStandardError());
    exitCode = process.exitCode();
    return true;
}
