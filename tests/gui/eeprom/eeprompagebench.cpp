#include "eeprompagebench.h"

#include "eeprom/model_eeprom_root.h"
#include "eeprom/qteepromwidget.h"
#include "eeprom/view_eeprom.h"
#include "host/pluginmanager.h"
#include "interfaces/idevice.h"
#include "interfaces/manualloadkeys.h"
#include "programlook.h"
#include "templates/item_roles.h"

#include <QBrush>
#include <QStandardItemModel>
#include <QtTest>

namespace {

const QList<int> kSnapshotRoles{Qt::DisplayRole, Qt::CheckStateRole, Qt::BackgroundRole, DecodingIndexRole};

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
        snapshotRows(model, model.index(r, 0, parent), into);
    }
}

IDevice *deviceOf(const ShippedChip &chip)
{
    const QString suffix = QStringLiteral("/lib%1.so").arg(chip.plugin.file);
    for (const QString &file : PluginManager::instance()->get_device_files()) {
        if (file.endsWith(suffix))
            return PluginManager::instance()->get_device(file);
    }
    return nullptr;
}

} // namespace

EepromPageBench::EepromPageBench()
{
    applyProgramLook();
    PluginManager::instance()->init();
}

QDomElement EepromPageBench::description(const ShippedChip &chip, bool makerAccess)
{
    static StartOptions options;
    options.orvAccess = makerAccess ? 1 : 0;
    IDevice *device = deviceOf(chip);
    if (!device)
        qFatal("the plug-in manager loaded no %s", qPrintable(chip.plugin.file));
    device->options = &options;
    const QStringList configurations = device->get_device_map_settings().value(ManualLoadKeys::linConfiguration);
    device->load_manually({{ManualLoadKeys::version, QStringLiteral("0")},
                           {ManualLoadKeys::alternatorNumber, QStringLiteral("1")},
                           {ManualLoadKeys::linConfiguration, configurations.value(0)}});
    return device->read_EEPROM_mapping();
}

const ShippedChip &EepromPageBench::chip(const QString &file)
{
    const ShippedChip *chip = shippedChip(file);
    if (!chip)
        qFatal("no shipped chip %s", qPrintable(file));
    return *chip;
}

view_eeprom *EepromPageBench::view(QtEEPROMWidget &page)
{
    return page.findChild<view_eeprom *>(QStringLiteral("view_tree"));
}

model_eeprom_root *EepromPageBench::model(QtEEPROMWidget &page)
{
    return qobject_cast<model_eeprom_root *>(view(page)->model());
}

QList<QStandardItem *> EepromPageBench::registerRows(const model_eeprom_root &model)
{
    QList<QStandardItem *> rows;
    for (int g = 0; g < model.rowCount(); ++g) {
        for (int r = 0; r < model.item(g)->rowCount(); ++r)
            rows.append(model.item(g)->child(r, 0));
    }
    return rows;
}

QModelIndex EepromPageBench::fieldIndex(const model_eeprom_root &model, const QString &name, int column)
{
    for (QStandardItem *row : registerRows(model)) {
        for (int k = 0; k < row->rowCount(); ++k) {
            if (row->child(k, 0)->text() == name)
                return row->child(k, column)->index();
        }
    }
    return QModelIndex();
}

QVector<uchar> EepromPageBench::bytes(const model_eeprom_root &model)
{
    QVector<uchar> all;
    for (int g = 0; g < model.get_group_count(); ++g) {
        for (int r = 0; r < model.get_row_count(g); ++r) {
            for (int b = 0; b < model.get_row_size(g, uchar(r)); ++b)
                all.append(model.get_byte(g, uchar(r), uchar(b)));
        }
    }
    return all;
}

QVariantList EepromPageBench::snapshot(const model_eeprom_root &model)
{
    QVariantList all;
    snapshotRows(model, QModelIndex(), all);
    return all;
}
