#ifndef WHOLEFILE_H
#define WHOLEFILE_H

#include <QByteArray>
#include <QString>

// Files saved whole: dumps, batches, copies of a log or of a shipped text.
namespace WholeFile {

// Makes `bytes` the whole content of the file at `path`. An existing file is
// replaced only once everything has been written, so a failed save (a disk
// that fills up, a size limit) leaves it as it was; it keeps its permissions,
// a new file gets the usual ones (writable by its owner). On failure `error`
// holds the file's error text.
bool write(const QString &path, const QByteArray &bytes, QString *error);

} // namespace WholeFile

#endif // WHOLEFILE_H
