/*
 * Keeps one open log file, collects formatted frame lines in log_cells and writes them in bulks,
 * counting only written lines toward the per-file limit. When the count reaches the limit,
 * startNewFile writes what is left, closes the file and opens the next numbered name, which starts
 * with its own header. The settings are read again for each frame, so a change applies from the
 * next frame on.
 */
#include "lin/linframelog.h"

#include "interfaces/settings_keys.h"
#include "lin/linframelogline.h"

#include <QRegularExpression>
#include <QSettings>
#include <QtDebug>

namespace Keys = SettingsKeys::Log;

namespace {

// Dots before the number (normally none), an optional underscore, the
// running number, the extension.
const QRegularExpression kRunningNumber(QStringLiteral("([.]*)(_{0,1})([0-9]{0,})(\\.[A-Za-z0-9]{1,})$"));

struct LogSettings {
    QString dataFormat;
    quint32 bulkLines;
    quint64 linesPerFile;
};

LogSettings readSettings()
{
    QSettings settings;
    settings.beginGroup(Keys::group);
    return {settings.value(Keys::linlogDataformat, Keys::defaultLinlogDataformat).toString(),
            settings.value(Keys::linlogBulkwrite, Keys::defaultLinlogBulkwrite).toUInt(),
            settings.value(Keys::linlogNewfile, Keys::defaultLinlogNewfile).toULongLong()};
}

} // namespace

LinFrameLog::~LinFrameLog()
{
    close();
}

bool LinFrameLog::open(const QString &path)
{
    close();
    lin_log_file.setFileName(path);
    return openFile();
}

void LinFrameLog::close()
{
    if (!isOpen())
        return;
    writePending();
    lin_log_file.close();
}

LinFrameLog::Outcome LinFrameLog::log(const LIN_FRAME_t &frame)
{
    if (!isOpen())
        return Outcome::NotOpen;
    const LogSettings settings = readSettings();
    log_cells << LinFrameLogLine::cells(frame, settings.dataFormat);
    if (frame.timestamp < last_log_timestamp)
        qWarning("logFrame: Timestamp error\n");
    last_log_timestamp = frame.timestamp;
    // A bulk size of 0 writes after every frame. Because only written lines count, a file can pass
    // the limit by up to one bulk less one line: bulk 10 and limit 25 start a new file after 30
    // lines.
    if (++log_pending_lines >= settings.bulkLines)
        writePending();
    if (log_file_lines >= settings.linesPerFile)
        return startNewFile();
    return Outcome::Logged;
}

QString LinFrameLog::nextFileName(const QString &name)
{
    const QRegularExpressionMatch match = kRunningNumber.match(name);
    if (!match.hasMatch())
        return QString();
    const quint64 number = match.captured(3).toULongLong();
    // No number and 0 both continue with 1, and the underscore is always written: "log_0.txt"
    // becomes "log_1.txt".
    const quint64 next = number != 0 ? number + 1 : 1;
    QString renamed = name;
    return renamed.replace(match.capturedStart(), match.capturedLength(),
                           QStringLiteral("%1_%2%3").arg(match.captured(1), QString::number(next), match.captured(4)));
}

bool LinFrameLog::openFile()
{
    // Reset before the open, so a failed open also leaves a count of zero; the header line is not
    // counted.
    log_file_lines = 0;
    if (!lin_log_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    lin_log_file.write(LinFrameLogLine::header().toLatin1());
    lin_log_file.flush();
    return true;
}

void LinFrameLog::writePending()
{
    if (log_pending_lines == 0)
        return;
    // The cells are joined with nothing between them and written as Latin-1.
    lin_log_file.write(log_cells.join(QString()).toLatin1());
    lin_log_file.flush();
    log_file_lines += log_pending_lines;
    log_pending_lines = 0;
    log_cells.clear();
}

// Lines still waiting go into the file they were logged for.
LinFrameLog::Outcome LinFrameLog::startNewFile()
{
    // The name is taken before close, which writes the pending lines into the old file.
    const QString next = nextFileName(lin_log_file.fileName());
    close();
    if (next.isEmpty()) {
        // The log stays closed, so later frames return NotOpen until open is called again.
        log_file_lines = 0;
        return Outcome::NoNamePattern;
    }
    lin_log_file.setFileName(next);
    return openFile() ? Outcome::Logged : Outcome::NoWriteAccess;
}
