#ifndef TRACEFILE_H
#define TRACEFILE_H

#include <QString>
#include <QStringList>

// The trace file an adapter emulator writes, on the socket or at the USB
// level: one line per request ("> "), reply ("< ") and bus event ("= ").
class TraceFile
{
public:
    explicit TraceFile(const QString &path);

    // Its lines from line `from` on; none when the file cannot be read.
    QStringList lines(int from = 0) const;
    // The lines from line `from` on that start with `prefix`, without it.
    QStringList linesStartingWith(const QString &prefix, int from = 0) const;

private:
    QString path_;
};

#endif // TRACEFILE_H
