#ifndef LINFRAMELOG_H
#define LINFRAMELOG_H

#include "interfaces/lin_frame.h"

#include <QFile>
#include <QString>
#include <QStringList>

// The LIN frame log: one CSV line per frame (LinFrameLogLine), collected and
// written in bulks, continued in a new numbered file after a number of lines.
// The settings group "Log" says, at every frame, how numbers are written
// ("Linlog-Dataformat"), how many lines make a bulk ("Linlog-Bulkwrite") and
// after how many lines a new file starts ("Linlog-Newfile").
//
// Lines not yet written go into the file they were logged for: they are
// written when that file closes, when another file is opened and when the log
// is destroyed. Logging never changes the frame.
class LinFrameLog
{
public:
    enum class Outcome {
        Logged,         // the line is in the file or waits for its bulk
        NotOpen,        // no file: the line is dropped
        NoNamePattern,  // a new file was due, but its name has no running number to count on; the log is closed
        NoWriteAccess   // a new file was due, but it cannot be written; the log is closed
    };

    LinFrameLog() = default;
    ~LinFrameLog();
    LinFrameLog(const LinFrameLog &) = delete;
    LinFrameLog &operator=(const LinFrameLog &) = delete;

    // Closes the current file, then opens `path` for writing, truncating it,
    // and writes the header line; the line count starts again. False when it
    // cannot be opened (errorString() says why); the log is closed then.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return lin_log_file.isOpen(); }
    // The file logged to, or the one that failed last.
    QString fileName() const { return lin_log_file.fileName(); }
    QString errorString() const { return lin_log_file.errorString(); }

    // Logs the frame as it is. A timestamp earlier than the last one logged
    // is reported in the message log, and the frame is logged all the same.
    Outcome log(const LIN_FRAME_t &frame);

    // The name the log continues in after `name`: the running number before
    // the extension counted up, or _1 inserted ("lin.csv" -> "lin_1.csv",
    // "lin_1.csv" -> "lin_2.csv", "lin7.csv" -> "lin_8.csv"). Empty when the
    // name does not end in an extension of letters and digits.
    static QString nextFileName(const QString &name);

private:
    bool openFile();
    void writePending();
    Outcome startNewFile();

    QFile lin_log_file;
    QStringList log_cells;             // cells of the lines not yet written
    quint32 log_pending_lines = 0;     // lines collected since the last write
    quint64 log_file_lines = 0;        // lines written to the current file
    qint64 last_log_timestamp = 0;     // ms since the epoch, of the last frame logged
};

#endif // LINFRAMELOG_H
