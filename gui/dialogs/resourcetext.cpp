/*
 * Opens a resource as text, cuts its bytes at the first NUL and decodes the rest as UTF-8; nullopt
 * if it can't be opened.
 */
#include "dialogs/resourcetext.h"

#include <QFile>

namespace ResourceText {

std::optional<QString> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return QString::fromUtf8(bytes);
}

} // namespace ResourceText
