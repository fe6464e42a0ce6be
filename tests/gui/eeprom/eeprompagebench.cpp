/*
 * Test helpers for the EEPROM page. The constructor applies the program look and initialises the
 * plugin manager once. Other methods build a chip's EEPROM description from a shipped device,
 * reach the page's tree view and model by object name, find a field's cell, and flatten the model
 * into a list for comparing states.
 */
#include "eeprompagebench.h"

#include "eepromitems.h"
#include "shippeddevices.h"

#include "eeprom/model_eeprom_root.h"
#include "eeprom/qteepromwidget.h"
#include "eeprom/view_eeprom.h"
#include "host/pluginmanager.h"
#include "interfaces/idevice.h"
#include "programlook.h"
#include "templates/item_roles.h"

#include <QBrush>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// The roles recorded for each cell, in this order.
const QList<int> kSnapshotRoles{Qt::DisplayRole, Qt::CheckStateRole, Qt::BackgroundRole, DecodingIndexRole};

// Walks depth first, each row's cells and then its children, so two snapshots of models with the
// same shape compare element by element.
void snapshotRows(const QStandardItemModel &model, const QModelIndex &parent, QVariantList &into)
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        for (int c = 0; c < model.columnCount(parent); ++c) {
            for (int role : kSnapshotRoles) {
                const QVariant value = model.index(r, c, parent).data(role);
                // No background and an empty brush look the same.
                into.append(role == Qt::BackgroundRole ? QVariant(qvariant_cast<QBrush>(value)) : value);
            }
        }
        // Children hang under column 0 of their row.
        snapshotRows(model, model.index(r, 0, parent), into);
    }
}

} // namespace

EepromPageBench::EepromPageBench()
{
    applyProgramLook();
    PluginManager::instance()->init();
}

QDomElement EepromPageBench::description(const ShippedChip &chip, bool makerAccess)
{
    // Static because the device keeps a pointer to it after this returns; each call overwrites
    // orvAccess, so all devices share the latest setting.
    static StartOptions options;
    options.orvAccess = makerAccess ? 1 : 0;
    IDevice *device = ShippedDevices::deviceOf(chip.plugin.file);
    device->options = &options;
    ShippedDevices::loadByHand(*device);
    return device->read_EEPROM_mapping();
}

view_eeprom *EepromPageBench::view(QtEEPROMWidget &page)
{
    return page.findChild<view_eeprom *>(QStringLiteral("view_tree"));
}

model_eeprom_root *EepromPageBench::model(QtEEPROMWidget &page)
{
    return qobject_cast<model_eeprom_root *>(view(page)->model());
}

QModelIndex EepromPageBench::fieldIndex(const model_eeprom_root &model, const QString &name, int column)
{
    // Returns the first register whose child is named name, taking the requested column of that
    // row; gives an invalid index if no field matches.
    for (QStandardItem *row : EepromItems::registerRows(model)) {
        for (int k = 0; k < row->rowCount(); ++k) {
            if (row->child(k, 0)->text() == name)
                return row->child(k, column)->index();
        }
    }
    return QModelIndex();
}

QVariantList EepromPageBench::snapshot(const model_eeprom_root &model)
{
    QVariantList all;
    snapshotRows(model, QModelIndex(), all);
    return all;
}
