#ifndef EEPROM_TEST_SUPPORT_H
#define EEPROM_TEST_SUPPORT_H

// Helpers shared by the EEPROM model tests: the EEPROM page's templates,
// fixture loading and hand-built groups; the model walkers of all EEPROM
// tests under their short names.

#include "eepromitems.h"

#include "eeprom/eepromrecordpool.h"
#include "eeprom/model_eeprom_root.h"

#include <QDomDocument>
#include <QFile>
#include <QtTest>

#include <memory>

namespace EepromTest {

using EepromItems::byteText;
using EepromItems::bytes;

inline QString fixture(const QString &name)
{
    return QStringLiteral(VOLTARIS_TEST_DATA_DIR "/") + name;
}

// The model as the EEPROM page builds it.
inline std::unique_ptr<model_eeprom_root> pageModel()
{
    return std::make_unique<model_eeprom_root>(
        QStringList{"Register", "Value"}, QStringList{"{{256}}"},
        QStringList{"Address #{{266}}%%% (Sec. {{267}})", "{0x{268x}}"},
        QStringList{"{{278}}", "{{279}}"});
}

// The model as the console builds it: records only.
inline std::unique_ptr<model_eeprom_root> bareModel()
{
    return std::make_unique<model_eeprom_root>(QStringList(), QStringList(), QStringList(), QStringList());
}

// The document element of a fixture; null when the file does not parse.
inline QDomElement fixtureRoot(const QString &name, QDomDocument &document)
{
    QFile file(fixture(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    document.setContent(&file);
    return document.documentElement();
}

inline void readContent(model_eeprom_root &model, const QString &name)
{
    QDomDocument document;
    model.readDOM(fixtureRoot(name, document));
}

inline void readHsfr(model_eeprom_root &model, const QString &name)
{
    QDomDocument document;
    model.read_HSFR(fixtureRoot(name, document));
}

// Rows 0 .. n-1 with the given numbers of bytes, one cached 8-bit field per byte.
inline EEPROM_GROUP_t *makeGroup(const QString &name, const QList<int> &rowSizes)
{
    EEPROM_GROUP_t *group = EepromRecordPool::new_group();
    group->name = name;
    for (int row = 0; row < rowSizes.size(); ++row) {
        for (int byte = 0; byte < rowSizes.at(row); ++byte) {
            EEPROM_FIELD_t *field = EepromRecordPool::new_field();
            field->name = QStringLiteral("R%1B%2").arg(row).arg(byte);
            field->size = 8;
            field->cached = true;
            EEPROM_CELL_t *cell = EepromRecordPool::new_cell();
            cell->fields.insert(0, field);
            group->insert_cell(quint8(row), quint8(byte), cell);
        }
    }
    return group;
}

inline void addGroups(model_eeprom_root &model, const QList<QList<int>> &layout)
{
    for (int g = 0; g < layout.size(); ++g)
        model.insert_group(g, makeGroup(QStringLiteral("G%1").arg(g), layout.at(g)));
}

// Distinct, non-zero values so that a byte stored in the wrong place shows.
inline void fillBytes(model_eeprom_root &model, uchar start)
{
    for (int i = 0; i < model.get_byte_count(); ++i)
        model.set_byte_at(i, uchar(start + 37 * i));
}

} // namespace EepromTest

#endif // EEPROM_TEST_SUPPORT_H
