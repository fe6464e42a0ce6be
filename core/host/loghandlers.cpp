/*
 * Turns each Qt message into one timestamped line and writes it, under one process-wide lock, to
 * the shared log stream, standard output or both. The handlers differ only in the targets they
 * pass on, and a fatal message aborts after its line is flushed.
 */
#include "host/loghandlers.h"

#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

// Null until start-up opens a log file; writeLine checks it, so a file target without a stream
// writes nothing.
QTextStream *logStream = nullptr;

namespace {

// One lock for the stream and the standard streams: handlers run on every thread.
QMutex &logMutex()
{
    // A function-local static is built on first call with thread-safe initialisation, so even the
    // earliest message finds the lock.
    static QMutex mutex;
    return mutex;
}

QString levelTag(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return QStringLiteral("[D]");
    case QtWarningMsg: return QStringLiteral("[W]");
    case QtCriticalMsg: return QStringLiteral("[C]");
    case QtFatalMsg: return QStringLiteral("[F]");
    // QtInfoMsg lands here and gets no tag.
    default: return QString();
    }
}

QString logLine(QtMsgType type, const QString &message)
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"))
           + levelTag(type) + QLatin1Char(' ') + message;
}

// Console output is UTF-8 whatever the locale says.
void writeUtf8Line(FILE *stream, const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

void writeLine(QtMsgType type, const QString &message, bool toFile, bool toConsole)
{
    {
        QMutexLocker lock(&logMutex());
        const QString line = logLine(type, message);
        if (toFile && logStream)
            *logStream << line << Qt::endl;   // endl flushes
        if (toConsole)
            writeUtf8Line(stdout, line);
    }
    // The lock scope has ended and the fatal line is already flushed when the process stops.
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

void log_console_file(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    writeLine(type, message, true, true);
}

void log_console(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    writeLine(type, message, false, true);
}

void log_file(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    writeLine(type, message, true, false);
}

void log_none(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg)
        return;
    {
        QMutexLocker lock(&logMutex());
        // Here the fatal line goes to standard error, not standard output as in the other
        // handlers.
        writeUtf8Line(stderr, logLine(type, message));
    }
    std::abort();
}
