#ifndef EEPROMLAYOUT_H
#define EEPROMLAYOUT_H

#include "shippedchips.h"

#include <QStringList>

class QStandardItem;
class model_eeprom_root;

// Reads the field layout of an EEPROM model back through its public face: the
// model must be built with EepromLayout::headers() and the three templates.
namespace EepromLayout {

QStringList headers();
QStringList groupTemplate();      // group name
QStringList rowTemplate();        // row key
QStringList fieldTemplate();      // field name, raw value, decoded text

// One text per field: "name position size", plus " not cached" for a field the
// user cannot choose a value for; positions counted within the row.
QStringList describe(const QVector<ExpectedField> &fields);

// The same texts for the fields of row `rowKey` of group 0, found by setting one
// bit of each byte at a time and watching which field's value changes.
QStringList measureRow(model_eeprom_root &model, int rowKey);

// Column `column` of the first field row named `name`; null when there is none.
QStandardItem *fieldItem(const model_eeprom_root &model, const QString &name, int column);

} // namespace EepromLayout

#endif // EEPROMLAYOUT_H
