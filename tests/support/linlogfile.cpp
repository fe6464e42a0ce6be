/*
 * Helpers for tests of the LIN frame log: the expected header, a file read back as lines, and
 * writing one key of the log settings group.
 */
#include "linlogfile.h"

#include "interfaces/settings_keys.h"

#include <QFile>
#include <QSettings>

namespace LinLogFile {

QString header()
{
    return QStringLiteral("Type;Timestamp;Baudrate;Synch;ID;Data1;Data2;Data3;Data4;Data5;Data6;Data7;Data8;CS");
}

QStringList lines(const QString &path)
{
    QFile file(path);
    // The marker makes an unreadable file show up as a line that compares unequal, rather than as
    // an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    QStringList read = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    // split keeps an empty piece after the final line feed: "a\nb\n" gives a, b and an empty
    // string, and removeLast drops the empty one; an empty file gives no lines.
    read.removeLast();     // after the last line feed
    return read;
}

void setSetting(const QString &key, const QVariant &value)
{
    QSettings settings;
    settings.setValue(SettingsKeys::Log::group + QLatin1Char('/') + key, value);
}

} // namespace LinLogFile
