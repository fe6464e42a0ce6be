#ifndef USERFILE_H
#define USERFILE_H

#include <QFile>
#include <QString>

// Files the programs read for the user: dumps, batches, sequences and
// descriptions named on the command line or in a file dialog, and the log
// file the settings name. Only a regular file (or a link to one) is opened:
// opening a FIFO blocks until something is at its other end, and a socket or
// a device node holds no document or log either. The file is looked at
// without opening it, so such a file is refused at once.
namespace UserFile {

// Opens `file` in `mode` when it names a regular file, or names none and the
// mode creates one. A directory or a missing or unreadable file fails as
// QFile::open fails. On failure `error`, when given, holds the reason.
bool open(QFile &file, QIODevice::OpenMode mode, QString *error = nullptr);

} // namespace UserFile

#endif // USERFILE_H
