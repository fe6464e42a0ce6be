#ifndef LINLOGFILE_H
#define LINLOGFILE_H

#include <QString>
#include <QStringList>
#include <QVariant>

// A LIN frame log file as the tests read it, and the log settings they set.
namespace LinLogFile {

// The first line of every log file, without its line feed.
QString header();

// The file's lines as written (Latin-1, each ended by a line feed), without
// the line feeds; {"<missing>"} when the file cannot be read.
QStringList lines(const QString &path);

// Stores `value` under `key` of the settings group "Log".
void setSetting(const QString &key, const QVariant &value);

} // namespace LinLogFile

#endif // LINLOGFILE_H
