#ifndef EEPROMPAGEBENCH_H
#define EEPROMPAGEBENCH_H

#include "shippedchips.h"
#include "temporaryhome.h"

#include <QDomElement>
#include <QList>
#include <QModelIndex>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QStandardItem;
class QtEEPROMWidget;
class model_eeprom_root;
class view_eeprom;

// What the EEPROM page tests stand on: a home, settings store and documents
// folder of their own (with the application identity the programs use), the
// shipped plug-in files loaded through the plug-in manager, and the page's
// parts as a user reaches them. Create it in initTestCase().
class EepromPageBench
{
public:
    EepromPageBench();

    QString home() const { return home_.path(); }

    // The chip's EEPROM description as the device plug-in file hands it out,
    // loaded manually with its first LIN configuration; with `makerAccess`
    // the extended one.
    static QDomElement description(const ShippedChip &chip, bool makerAccess = false);
    static const ShippedChip &chip(const QString &file);

    static view_eeprom *view(QtEEPROMWidget &page);
    static model_eeprom_root *model(QtEEPROMWidget &page);

    // Every register row item (column 0), in tree order.
    static QList<QStandardItem *> registerRows(const model_eeprom_root &model);
    // The index of column `column` of the first field row named `name`.
    static QModelIndex fieldIndex(const model_eeprom_root &model, const QString &name, int column);

    // Every byte value in walking order (groups, rows, bytes).
    static QVector<uchar> bytes(const model_eeprom_root &model);

    // Text, check state, background and editor roles of every item, in tree
    // order: two snapshots are equal when the tree shows the same thing.
    static QVariantList snapshot(const model_eeprom_root &model);

private:
    TemporaryHome home_;
};

#endif // EEPROMPAGEBENCH_H
