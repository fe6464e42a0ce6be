/*
 * Parses an emulator trace file on every call, reading it again from disk so each call also sees
 * lines written since the previous one. The prefix filter and the timed-event parser both work on
 * lines(), so they share its `from` counting.
 */
#include "tracefile.h"

#include <QFile>

TraceFile::TraceFile(const QString &path)
    : path_(path)
{
}

QStringList TraceFile::lines(int from) const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // `from` counts non-empty lines only; when it is past the end, mid() gives an empty list.
    return lines.mid(from);
}

QStringList TraceFile::linesStartingWith(const QString &prefix, int from) const
{
    QStringList found;
    for (const QString &line : lines(from)) {
        if (line.startsWith(prefix))
            found << line.mid(prefix.size());
    }
    return found;
}

QList<TraceFile::TimedEvent> TraceFile::timedEvents(int from) const
{
    QList<TimedEvent> events;
    // Each "= " event takes the time of the nearest earlier "@ " line. Events before any such line
    // get 0, and a time that does not parse as a number also becomes 0.
    double milliseconds = 0;
    for (const QString &line : lines(from)) {
        if (line.startsWith(QLatin1String("@ ")))
            milliseconds = line.mid(2).toDouble();
        else if (line.startsWith(QLatin1String("= ")))
            events.append({milliseconds, line.mid(2)});
    }
    return events;
}
