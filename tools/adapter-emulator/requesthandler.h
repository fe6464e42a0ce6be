#ifndef REQUESTHANDLER_H
#define REQUESTHANDLER_H

#include "adapteridentity.h"

#include <QByteArray>
#include <QList>

class EmulatedLine;
class ErrorInjection;
class LateBytes;
class TraceLog;

// Serves the requests of the adapter protocol: one request line in, one reply
// line out. The adapter's state (open or closed, and the line behind it) lives
// here and in the line, not in a connection, so it outlasts every client.
class RequestHandler
{
public:
    RequestHandler(const AdapterIdentity &identity, EmulatedLine &line,
                   ErrorInjection &errors, const LateBytes &lateBytes, TraceLog &trace);

    QByteArray handle(const QByteArray &request);

private:
    QByteArray serve(const QList<QByteArray> &words);
    QByteArray info() const;
    QByteArray eeprom() const;
    QByteArray baud(const QList<QByteArray> &words);
    QByteArray lineBreak(const QList<QByteArray> &words);
    QByteArray purge(const QList<QByteArray> &words);
    QByteArray write(const QList<QByteArray> &words);
    QByteArray read(const QList<QByteArray> &words);

    AdapterIdentity identity_;
    EmulatedLine &line_;
    ErrorInjection &errors_;
    const LateBytes &lateBytes_;
    int writes_ = 0;            // WRITE requests served so far
    TraceLog &trace_;
    bool open_ = false;
};

#endif // REQUESTHANDLER_H
