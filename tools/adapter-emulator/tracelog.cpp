/*
 * Writes tagged lines to a text file that is opened once; writes made before a successful open, or
 * with none, are dropped.
 */
#include "tracelog.h"

bool TraceLog::open(const QString &path)
{
    file_.setFileName(path);
    // The timer starts even when opening fails; event times count from this call.
    opened_.start();
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void TraceLog::request(const QByteArray &line)
{
    write("> " + line);
}

void TraceLog::reply(const QByteArray &line)
{
    write("< " + line);
}

void TraceLog::event(const QString &text)
{
    // For example, 1234567 ns elapsed prints as "@ 1.235".
    const double milliseconds = opened_.nsecsElapsed() / 1e6;
    write("@ " + QByteArray::number(milliseconds, 'f', 3));
    write("= " + text.toUtf8());
}

void TraceLog::write(const QByteArray &line)
{
    if (!file_.isOpen())
        return;
    file_.write(line + '\n');
}

void TraceLog::flush()
{
    if (file_.isOpen())
        file_.flush();
}
