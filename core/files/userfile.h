#ifndef USERFILE_H
#define USERFILE_H

#include <QFile>
#include <QString>

// Files the programs read for the user: dumps, batches, sequences and
// descriptions named on the command line or in a file dialog. Only a regular
// file (or a link to one) is opened: opening a FIFO blocks until something
// writes to it, and a socket or a device node holds no document either. The
// file is looked at without opening it, so such a file is refused at once.
namespace UserFile {

// Opens `file` in `mode` (a reading mode) when it names a regular file. A
// directory or a missing or unreadable file fails as QFile::open fails. On
// failure `error`, when given, holds the reason.
bool open(QFile &file, QIODevice::OpenMode mode, QString *error = nullptr);

} // namespace UserFile

#endif // USERFILE_H
