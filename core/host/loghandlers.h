#ifndef LOGHANDLERS_H
#define LOGHANDLERS_H

#include <QtGlobal>

class QMessageLogContext;
class QString;
class QTextStream;

// The log file's stream. Start-up sets it before it installs a handler that
// writes to a file; it lives until the process ends.
extern QTextStream *logStream;

// Qt message handlers; start-up installs exactly one. Each message becomes one
// line "yyyy.MM.dd hh:mm:ss[T] text" ([D], [W], [C], [F]; info has no tag),
// flushed at once. Concurrent calls are serialised so every line stays whole.
// A fatal message ends the process after it has been written.
void log_console_file(QtMsgType type, const QMessageLogContext &context, const QString &message);
void log_console(QtMsgType type, const QMessageLogContext &context, const QString &message);
void log_file(QtMsgType type, const QMessageLogContext &context, const QString &message);
// Drops every message, except that a fatal one still goes to standard error.
void log_none(QtMsgType type, const QMessageLogContext &context, const QString &message);

#endif // LOGHANDLERS_H
