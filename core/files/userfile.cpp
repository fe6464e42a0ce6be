#include "files/userfile.h"

#include <QFileInfo>

namespace UserFile {

bool open(QFile &file, QIODevice::OpenMode mode, QString *error)
{
    // QFileInfo only looks at the file's status; it never opens it.
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile() && !info.isDir()) {
        if (error)
            *error = QStringLiteral("Not a regular file");
        return false;
    }
    if (file.open(mode))
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace UserFile
