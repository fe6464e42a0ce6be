/*
 * Loads an NVM dump into a model in three steps: check the header, parse every data line against
 * the register row it belongs to, and only then store the values. The row list comes from the
 * model itself, in the same group and row-key order the writer walks, so line i of the data
 * section belongs to row i. Because every line is parsed before anything is stored, a failure at
 * any step leaves the model's bytes untouched. After storing, the whole tree is refreshed, since
 * set_byte emits nothing.
 */
#include "eeprom/nvmdumpreader.h"
#include "eeprom/model_eeprom_root.h"
#include "files/userfile.h"

#include <QDebug>
#include <QStringList>

namespace {

// The columns are row, hex value and three byte columns. For example,
// "0;0x1234;0b00110100;0b00010010;0b00000000" splits into five.
const int kDataColumns = 5;
const int kHexColumn = 1;
const int kValueBytes = 4;          // the hex column holds an unsigned 32-bit number

// One line as ASCII text, without its LF or CR LF.
QString nextLine(QFile &file)
{
    QByteArray line = file.readLine();
    // readLine keeps the line terminator; stripping both characters in a loop also removes a CR
    // left in front of the LF.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromLatin1(line);
}

QStringList fields(const QString &line)
{
    // Empty parts are dropped, so a trailing ';' adds no column, and a blank line yields no
    // columns at all.
    return line.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

bool fitsRow(quint32 value, int size)
{
    // The size test comes first, so the shift never reaches 32 bits. For a two-byte row the limit
    // is 0x10000, so 0x12345 is refused, while a row of four or more bytes takes any 32-bit value.
    return size >= kValueBytes || value < (quint32(1) << (8 * size));
}

} // namespace

bool NvmDumpReader::load(model_eeprom_root &model, const QString &path)
{
    QFile file(path);
    if (!UserFile::open(file, QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "EEPROM load dump failed due to missing file (or missing permissions).";
        return false;
    }
    if (!read_header(file))
        return false;
    // The rows are known before any line is read, so each line can be checked against the width of
    // its own row.
    const QVector<Row> rows = rows_of(model);
    QVector<quint32> values;
    if (!read_values(file, rows, values))
        return false;
    // Reached only when every line parsed, which is what keeps a failed load from changing any
    // byte.
    store(model, rows, values);
    model.update_items(-1);
    return true;
}

// The rows in the order the writer writes them.
QVector<NvmDumpReader::Row> NvmDumpReader::rows_of(const model_eeprom_root &model)
{
    QVector<Row> rows;
    for (int g = 0; g < model.get_group_count(); ++g) {
        for (int r = 0; r < model.get_row_count(g); ++r) {
            // The row key is taken to be the row's index, following the model's rule that a
            // group's row keys run from 0 to get_row_count() - 1.
            const quint8 key = static_cast<quint8>(r);
            rows.append(Row{g, key, model.get_row_size(g, key)});
        }
    }
    return rows;
}

// Line 1 names the format; its date and line 2 are for people.
bool NvmDumpReader::read_header(QFile &file)
{
    const QStringList header = fields(nextLine(file));
    if (header.isEmpty())
        return false;
    if (header.first() != QLatin1String("NVM Content")) {
        qDebug() << "EEPROM load dump failed due to wrong dump version (header incorrect).";
        return false;
    }
    // The column-heading line is skipped without being checked.
    nextLine(file);
    return true;
}

bool NvmDumpReader::read_values(QFile &file, const QVector<Row> &rows, QVector<quint32> &values)
{
    while (!file.atEnd()) {
        // A line beyond the last row fails here, before it is parsed.
        if (values.size() == rows.size()) {
            qDebug() << "EEPROM load dump failed due to wrong number of rows.";
            return false;
        }
        quint32 value = 0;
        if (!parse_line(nextLine(file), rows.at(values.size()), value))
            return false;
        values.append(value);
    }
    // Too few lines fail here; a file holding only the header succeeds only for a model that has
    // no rows.
    if (values.size() != rows.size()) {
        qDebug() << "EEPROM load dump failed due to wrong number of rows.";
        return false;
    }
    return true;
}

// Only the hex column carries data; the other columns are for people.
bool NvmDumpReader::parse_line(const QString &line, const Row &row, quint32 &value)
{
    const QStringList columns = fields(line);
    if (columns.size() != kDataColumns) {
        qDebug() << "EEPROM load dump failed due to wrong dump version (number of columns don't fit).";
        return false;
    }
    QString hex = columns.at(kHexColumn);
    hex.remove(QStringLiteral("0x"));
    bool ok = false;
    value = hex.toUInt(&ok, 16);
    if (!ok || !fitsRow(value, row.size)) {
        qDebug() << "EEPROM load dump failed due to improper file structure (hex value conversion error).";
        return false;
    }
    return true;
}

void NvmDumpReader::store(model_eeprom_root &model, const QVector<Row> &rows, const QVector<quint32> &values)
{
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        for (int b = 0; b < row.size; ++b) {
            // Bytes are taken least significant first. Value 0x1234 in a two-byte row gives byte 0
            // = 0x34 and byte 1 = 0x12; bytes past the fourth are set to 0.
            const quint8 byte = b < kValueBytes ? static_cast<quint8>(values.at(i) >> (8 * b)) : 0;
            model.set_byte(row.group, row.key, static_cast<quint8>(b), byte);
        }
    }
}
