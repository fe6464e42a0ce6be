#ifndef EEPROMPAGEBENCH_H
#define EEPROMPAGEBENCH_H

#include "shippedchips.h"
#include "temporaryhome.h"

#include <QDomElement>
#include <QModelIndex>
#include <QStringList>
#include <QVariant>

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

    static view_eeprom *view(QtEEPROMWidget &page);
    static model_eeprom_root *model(QtEEPROMWidget &page);

    // The index of column `column` of the first field row named `name`.
    static QModelIndex fieldIndex(const model_eeprom_root &model, const QString &name, int column);

    // Text, check state, background and editor roles of every item, in tree
    // order: two snapshots are equal when the tree shows the same thing.
    static QVariantList snapshot(const model_eeprom_root &model);

private:
    TemporaryHome home_;
};

#endif // EEPROMPAGEBENCH_H
