#include "files/wholefile.h"

#include <QSaveFile>

namespace WholeFile {

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    // Unbuffered, so that a short write shows here: bytes left in a buffer
    // would be flushed inside commit(), which does not notice that flush
    // failing and would put the truncated file in place of the old one.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size()
        && file.commit())
        return true;
    *error = file.errorString();
    return false;
}

} // namespace WholeFile
