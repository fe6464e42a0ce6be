/*
 * Writes a byte array through QSaveFile, so the target is replaced only after the whole write and
 * the commit succeed.
 */
#include "services/wholefile.h"

#include <QSaveFile>

namespace WholeFile {

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = file.errorString();
    return false;
}

} // namespace WholeFile
