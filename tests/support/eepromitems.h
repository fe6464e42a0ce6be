#ifndef EEPROMITEMS_H
#define EEPROMITEMS_H

#include <QList>
#include <QString>
#include <QVector>

class QStandardItem;
class model_eeprom_root;

// What an EEPROM model holds, walked as tests check it.
namespace EepromItems {

// Every byte value in walking order (groups, rows, bytes).
QVector<uchar> bytes(const model_eeprom_root &model);
// Every register row item (column 0), in tree order.
QList<QStandardItem *> registerRows(const model_eeprom_root &model);
// A byte as the page's register template shows it: "0x" and two upper-case digits.
QString byteText(int value);

} // namespace EepromItems

#endif // EEPROMITEMS_H
