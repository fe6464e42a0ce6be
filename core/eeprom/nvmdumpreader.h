#ifndef NVMDUMPREADER_H
#define NVMDUMPREADER_H

#include <QFile>
#include <QString>
#include <QVector>

class model_eeprom_root;

// Loads an NVM dump into an EEPROM model built from the same description.
// The whole file is read and checked before anything is stored: it must hold
// exactly one data line per register row, in the order the writer uses, and
// every value must fit its row. On any failure the model stays as it was and
// the cause goes to the debug log.
class NvmDumpReader
{
public:
    static bool load(model_eeprom_root &model, const QString &path);

private:
    struct Row {
        int group;
        quint8 key;
        int size;                   // bytes, from the model
    };

    static QVector<Row> rows_of(const model_eeprom_root &model);
    static bool read_header(QFile &file);
    static bool read_values(QFile &file, const QVector<Row> &rows, QVector<quint32> &values);
    static bool parse_line(const QString &line, const Row &row, quint32 &value);
    static void store(model_eeprom_root &model, const QVector<Row> &rows, const QVector<quint32> &values);
};

#endif // NVMDUMPREADER_H
