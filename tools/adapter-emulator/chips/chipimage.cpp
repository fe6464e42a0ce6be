/*
 * Keeps a fixed number of EEPROM rows of a set bit width and moves them to and from a text file.
 * load remembers the path and reads the file through parse, which hands each line to parseLine;
 * parseLine marks the rows it has seen so that a row given twice is refused. text writes the same
 * format that parse reads, so save followed by load gives back the same rows. setRow masks values
 * to the row width, and row answers 0 outside the image.
 */
#include "chipimage.h"

#include "files/wholefile.h"

#include <QFile>
#include <QRegularExpression>

ChipImage::ChipImage(int rowCount, int rowBits)
    : rows_(rowCount, 0)
    , rowBits_(rowBits)
{
}

quint32 ChipImage::row(int address) const
{
    return hasRow(address) ? rows_.at(address) : 0;
}

void ChipImage::setRow(int address, quint32 value)
{
    if (hasRow(address))
        rows_[address] = value & rowMask();
}

bool ChipImage::load(const QString &path, QString &error)
{
    // The path is kept even when no file exists, so the first save creates the file there.
    path_ = path;
    QFile file(path);
    // A missing file is not an error; the rows keep the values they were constructed with.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read the image \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    // Rows from lines before the malformed one have already been assigned by the time the error is
    // returned.
    if (!parse(QString::fromUtf8(file.readAll()), error)) {
        error = QStringLiteral("image \"%1\": %2").arg(path, error);
        return false;
    }
    return true;
}

bool ChipImage::save(QString &error) const
{
    QString reason;
    if (WholeFile::write(path_, text().toUtf8(), &reason))
        return true;
    error = QStringLiteral("cannot write the image \"%1\": %2").arg(path_, reason);
    return false;
}

QString ChipImage::text() const
{
    // The digit count rounds up: 16 bits give 4 hexadecimal digits, 10 bits give 3.
    const int digits = (rowBits_ + 3) / 4;
    QString text = QStringLiteral("# EEPROM image: %1 rows of %2 bits, row address and value in hexadecimal\n")
                       .arg(rows_.size())
                       .arg(rowBits_);
    for (int address = 0; address < rows_.size(); ++address) {
        // For example, row 3 holding 0x8000 with 16-bit rows is written as "03 8000", with the
        // digits in upper case.
        text += QStringLiteral("%1 %2\n")
                    .arg(address, 2, 16, QLatin1Char('0'))
                    .arg(rows_.at(address), digits, 16, QLatin1Char('0'))
                    .toUpper();
    }
    return text;
}

bool ChipImage::parse(const QString &text, QString &error)
{
    QVector<bool> seen(rows_.size(), false);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (!parseLine(lines.at(i), seen, error)) {
            // Line numbers in the message count from 1.
            error = QStringLiteral("line %1: %2").arg(i + 1).arg(error);
            return false;
        }
    }
    return true;
}

bool ChipImage::parseLine(const QString &line, QVector<bool> &seen, QString &error)
{
    // Everything from "#" on is dropped, so a line holding only a comment or spaces is skipped.
    const QString content = line.section(QLatin1Char('#'), 0, 0).trimmed();
    if (content.isEmpty())
        return true;
    const QStringList words = content.split(QRegularExpression(QStringLiteral("\\s+")));
    bool addressOk = false;
    bool valueOk = false;
    const int address = words.at(0).toInt(&addressOk, 16);
    // The value is parsed only when there are exactly two words. One word or three leave valueOk
    // false and give the format error.
    const quint32 value = words.size() == 2 ? words.at(1).toUInt(&valueOk, 16) : 0;
    if (!addressOk || !valueOk)
        error = QStringLiteral("expected \"ROW VALUE\" in hexadecimal");
    else if (!hasRow(address))
        error = QStringLiteral("row %1 is not one of the %2 rows").arg(words.at(0)).arg(rows_.size());
    else if (value > rowMask())
        error = QStringLiteral("value %1 is wider than %2 bits").arg(words.at(1)).arg(rowBits_);
    else if (seen.at(address))
        error = QStringLiteral("row %1 given twice").arg(words.at(0));
    else {
        seen[address] = true;
        rows_[address] = value;
        return true;
    }
    return false;
}
