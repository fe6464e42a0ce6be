/*
 * Routes Qt log messages into one mutex-guarded list, shared by all instances, while a LogCapture
 * exists. The list is read back as typed lines, simplified texts, filtered matches or counts.
 */
#include "logcapture.h"

#include <QMutex>
#include <QMutexLocker>
#include <QVector>

namespace {

struct Captured {
    QtMsgType type;
    QString text;
};

// At file scope because the installed handler is a static function with no object to write to.
QMutex capturedMutex;
QVector<Captured> captured;

QString typeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return QStringLiteral("debug");
    case QtInfoMsg: return QStringLiteral("info");
    case QtWarningMsg: return QStringLiteral("warning");
    // Critical and fatal messages both show as "critical".
    default: return QStringLiteral("critical");
    }
}

} // namespace

LogCapture::LogCapture()
{
    // Empties the shared list, so only messages from now on are kept.
    clear();
    // The previous handler is kept only to be reinstated; captured messages are not passed on to
    // it.
    previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous);
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&capturedMutex);
    QStringList lines;
    for (const Captured &message : captured)
        lines << typeName(message.type) + QStringLiteral(": ") + message.text;
    return lines;
}

QStringList LogCapture::messages() const
{
    QMutexLocker lock(&capturedMutex);
    QStringList texts;
    for (const Captured &message : captured)
        texts << message.text.simplified();
    return texts;
}

QStringList LogCapture::containing(const QString &text) const
{
    return messages().filter(text);
}

int LogCapture::count(const QString &message) const
{
    // Counts exact matches of the simplified texts, not substrings.
    return messages().count(message);
}

void LogCapture::clear()
{
    QMutexLocker lock(&capturedMutex);
    captured.clear();
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // The lock lets messages from other threads be appended while a test reads the list.
    QMutexLocker lock(&capturedMutex);
    captured.append({type, text});
}

QString message(const QStringList &pieces)
{
    // Example: {"set", "x"} gives "set x".
    return pieces.join(QLatin1Char(' '));
}

QString quoted(const QString &value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}
