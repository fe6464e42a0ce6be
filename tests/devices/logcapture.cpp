/*
 * Routes Qt log messages into one process-wide list while a LogCapture exists and restores the
 * earlier handler when it is destroyed. Each new capture clears the list, so captures that overlap
 * share and reset the same list. A mutex guards the list for messages logged from other threads.
 */
#include "logcapture.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex capturedMutex;
QStringList captured;

QString typeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return QStringLiteral("debug");
    case QtInfoMsg: return QStringLiteral("info");
    case QtWarningMsg: return QStringLiteral("warning");
    // Critical and fatal messages both show up as "critical".
    default: return QStringLiteral("critical");
    }
}
} // namespace

LogCapture::LogCapture()
{
    QMutexLocker lock(&capturedMutex);
    captured.clear();
    // The list is cleared and the handler installed under one lock, so no message lands in the
    // list before it is emptied.
    previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous);
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&capturedMutex);
    return captured;
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    QMutexLocker lock(&capturedMutex);
    captured << typeName(type) + QStringLiteral(": ") + text;
}
