#include "tracefile.h"

#include <QFile>

TraceFile::TraceFile(const QString &path)
    : path_(path)
{
}

QStringList TraceFile::lines(int from) const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.mid(from);
}

QStringList TraceFile::linesStartingWith(const QString &prefix, int from) const
{
    QStringList found;
    for (const QString &line : lines(from)) {
        if (line.startsWith(prefix))
            found << line.mid(prefix.size());
    }
    return found;
}
