/*
 * write truncates the file and emits each entry in ascending address order as lowercase hex
 * address, a space and hex value. read accepts only lines that hold exactly two hex words once the
 * comment is cut off, so write's output reads back as the same map.
 */
#include "chipimage.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

bool ChipImage::write(const QString &path, const QMap<int, uint32_t> &rows)
{
    QFile image(path);
    if (!image.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&image);
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        out << QString::number(row.key(), 16) << ' ' << QString::number(row.value(), 16) << '\n';
    out.flush();
    return out.status() == QTextStream::Ok;
}

QMap<int, uint32_t> ChipImage::read(const QString &path)
{
    QMap<int, uint32_t> rows;
    QFile image(path);
    if (!image.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    const QStringList lines = QString::fromUtf8(image.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // "1a ff # x" gives address 26 and value 255. A blank line yields one empty word and is
        // skipped. A repeated address keeps its last value.
        const QStringList words = line.section(QLatin1Char('#'), 0, 0).simplified().split(QLatin1Char(' '));
        bool addressOk = false;
        bool valueOk = false;
        const int address = words.first().toInt(&addressOk, 16);
        const uint32_t value = words.last().toUInt(&valueOk, 16);
        if (words.size() == 2 && addressOk && valueOk)
            rows.insert(address, value);
    }
    return rows;
}
