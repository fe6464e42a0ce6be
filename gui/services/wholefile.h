#ifndef WHOLEFILE_H
#define WHOLEFILE_H

#include <QByteArray>
#include <QString>

// Files the windows save whole: a copy of a log or of a text that ships with
// the program.
namespace WholeFile {

// Makes `bytes` the whole content of the file at `path`. An existing file is
// replaced only once everything has been written, so a failed save leaves it
// as it was; it keeps its permissions, a new file gets the usual ones
// (writable by its owner). On failure `error` says why.
bool write(const QString &path, const QByteArray &bytes, QString *error);

} // namespace WholeFile

#endif // WHOLEFILE_H
