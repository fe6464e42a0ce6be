#ifndef TRACEFILE_H
#define TRACEFILE_H

#include <QList>
#include <QString>
#include <QStringList>

// The trace file an adapter emulator writes, on the socket or at the USB
// level: one line per request ("> "), reply ("< ") and bus event ("= "),
// each event behind the time the line saw it ("@ ").
class TraceFile
{
public:
    struct TimedEvent {
        double milliseconds = 0;    // since the emulator opened the trace
        QString event;
    };

    explicit TraceFile(const QString &path);

    // Its lines from line `from` on; none when the file cannot be read.
    QStringList lines(int from = 0) const;
    // The lines from line `from` on that start with `prefix`, without it.
    QStringList linesStartingWith(const QString &prefix, int from = 0) const;
    // The bus events from line `from` on, with their times.
    QList<TimedEvent> timedEvents(int from = 0) const;

private:
    QString path_;
};

#endif // TRACEFILE_H
