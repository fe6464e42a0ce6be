/*
 * Writes the model's bytes as a text dump through QSaveFile: a format line with the creation time,
 * a column-heading line, then one data line per register row, walking groups in list order and
 * rows by key. The file is committed only when the text stream reports no error, and an
 * uncommitted QSaveFile is never put in place of the target.
 */
#include "eeprom/nvmdumpwriter.h"
#include "eeprom/model_eeprom_root.h"

#include <QDateTime>
#include <QDebug>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

namespace {

const int kByteColumns = 3;

QString binary(quint8 byte)
{
    // Eight binary digits, zero-padded: 5 becomes "0b00000101".
    return QStringLiteral("0b") + QString::number(byte, 2).rightJustified(8, QLatin1Char('0'));
}

// The row value, most significant byte first: two digits per byte. Built from
// the bytes so rows of any width print without overflow; a row without bytes
// prints as 0x0.
QString hexValue(const QVector<quint8> &bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("0x0");
    QString digits;
    // Walking from the last byte down puts the most significant byte first: bytes {0x34, 0x12}
    // print as "0x1234".
    for (int b = bytes.size() - 1; b >= 0; --b)
        digits += QString::number(bytes.at(b), 16).rightJustified(2, QLatin1Char('0'));
    return QStringLiteral("0x") + digits;
}

} // namespace

bool NvmDumpWriter::save(const model_eeprom_root &model, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qDebug() << "EEPROM save dump failed due to write protected file (or missing permissions).";
        return false;
    }
    QTextStream out(&file);
    out.setCodec("ISO-8859-1");
    out << "NVM Content; Dump Created: " << QDateTime::currentDateTime().toString(Qt::TextDate) << '\n';
    out << "Row;Content hex;Byte 0;Byte 1;Byte 2" << '\n';
    for (int g = 0; g < model.get_group_count(); ++g) {
        for (int row = 0; row < model.get_row_count(g); ++row)
            out << data_line(model, g, row) << '\n';
    }
    out.flush();
    // The status check comes before commit(), so a stream error leaves the target as it was.
    if (out.status() != QTextStream::Ok || !file.commit()) {
        qDebug() << "EEPROM save dump failed due to write error.";
        return false;
    }
    return true;
}

QString NvmDumpWriter::data_line(const model_eeprom_root &model, int group, int row)
{
    // The row index doubles as the row key, matching the keys the reader derives.
    const quint8 rowKey = static_cast<quint8>(row);
    QVector<quint8> bytes;
    QStringList columns;
    for (int b = 0; b < model.get_row_size(group, rowKey); ++b) {
        bytes.append(model.get_byte(group, rowKey, static_cast<quint8>(b)));
        columns.append(binary(bytes.last()));
    }
    // Rows narrower than three bytes are padded with zero columns, so a one-byte row still has
    // five columns.
    while (columns.size() < kByteColumns)
        columns.append(binary(0));
    // The first column is the decimal row index, which the reader skips.
    return QStringLiteral("%1;%2;").arg(row).arg(hexValue(bytes)) + columns.join(QLatin1Char(';'));
}
