#ifndef TRACELOG_H
#define TRACELOG_H

#include <QElapsedTimer>
#include <QFile>
#include <QString>

// The emulator's trace file. The server flushes it before it sends a reply, so
// that a test can read it while the emulator runs:
//   "> REQUEST"  a request as received
//   "< REPLY"    the reply sent back
//   "@ MS"       when the line saw the event that follows: milliseconds since
//                the trace was opened, on the monotonic clock, to the microsecond
//   "= EVENT"    what the line made of it: breaks, headers, decoded frames
// Without a file name nothing is written.
class TraceLog
{
public:
    bool open(const QString &path);

    void request(const QByteArray &line);
    void reply(const QByteArray &line);
    void event(const QString &text);
    // Writes the lines so far to the file.
    void flush();

private:
    void write(const QByteArray &line);

    QFile file_;
    QElapsedTimer opened_;
};

#endif // TRACELOG_H
