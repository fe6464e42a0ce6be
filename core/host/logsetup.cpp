#include "host/logsetup.h"

#include "files/userfile.h"
#include "host/loghandlers.h"
#include "interfaces/settings_keys.h"
#include "interfaces/startoptions.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>

namespace {

// The folder if it exists or can be created, else an empty text.
QString usableFolder(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    if (QDir(folder).exists() || QDir().mkpath(folder))
        return folder;
    return QString();
}

QString logFileName()
{
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (name.contains(QLatin1String(".exe")))
        return name.replace(QLatin1String(".exe"), QLatin1String(".log"));
    return name + QLatin1String(".log");
}

// Only a regular file, or a new one: opening a FIFO would block until some
// reader came, and a socket or device node keeps no log.
QFile *openForWriting(const QString &path)
{
    auto *file = new QFile(path);
    if (UserFile::open(*file, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return file;
    delete file;
    return nullptr;
}

// The stored log file, else the default one (which then becomes the stored
// one); null when neither can be opened.
QFile *openLogFile()
{
    namespace Keys = SettingsKeys::Log;
    const QString defaultPath = defaultLogFilePath();
    QSettings settings;
    settings.beginGroup(Keys::group);
    const QString path = settings.value(Keys::debuglogFilepath, defaultPath).toString();
    if (QFile *file = openForWriting(path))
        return file;

    // No handler is installed yet: this reaches Qt's default output.
    qDebug() << "Error opening log file '" << path
             << qUtf8Printable(QStringLiteral("'. Default file (%1) path will be used.").arg(defaultPath));
    settings.setValue(Keys::debuglogFilepath, defaultPath);
    if (QFile *file = openForWriting(defaultPath))
        return file;

    const QString notice = QStringLiteral("Error opening default log file '%1'. Logging goes on without a file.")
                               .arg(defaultPath);
    std::fprintf(stderr, "%s\n", notice.toUtf8().constData());
    std::fflush(stderr);
    return nullptr;
}

// A handler that writes a file is installed only on an open file.
void installWithFile(QtMessageHandler withFile, QtMessageHandler withoutFile)
{
    QFile *file = openLogFile();
    if (!file) {
        qInstallMessageHandler(withoutFile);
        return;
    }
    logStream = new QTextStream(file);
    qInstallMessageHandler(withFile);
}

} // namespace

QString defaultLogFilePath()
{
    const QString dataLocation = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).value(0);
    QString folder;
    if (!dataLocation.isEmpty()) {
        folder = usableFolder(QStringLiteral("%1/%2").arg(
            dataLocation, QCoreApplication::organizationName() + QLatin1Char('/')
                              + QCoreApplication::applicationName()));
    }
    if (folder.isEmpty())
        folder = usableFolder(QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0));
    if (folder.isEmpty())
        return QString();
    return QStringLiteral("%1/%2").arg(folder, logFileName());
}

void setupLogging(const StartOptions &options)
{
    switch (options.logMode) {
    case FileAndConsole:
        installWithFile(log_console_file, log_console);
        break;
    case Console:
        qInstallMessageHandler(log_console);
        break;
    case File:
        installWithFile(log_file, log_none);
        break;
    default:
        qInstallMessageHandler(log_none);
        break;
    }
}

QString activeLogFilePath()
{
    const auto *file = logStream ? qobject_cast<const QFile *>(logStream->device()) : nullptr;
    return file ? file->fileName() : QString();
}
