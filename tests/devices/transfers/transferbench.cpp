#include "transferbench.h"

#include <eeprom/model_eeprom_root.h>
#include <host/session/eepromdescription.h>
#include <interfaces/settings_keys.h>

#include <QCoreApplication>
#include <QSettings>

namespace Keys = SettingsKeys::Communication;

namespace {

constexpr unsigned kBaud = 19200;   // every chip frame runs at it

// The emulated line answers at once: no waits around the break or before the answer.
void storeFastTimings()
{
    QSettings settings;
    settings.clear();
    settings.beginGroup(Keys::group);
    settings.setValue(Keys::synchbreak, Keys::synchbreakBaudrated);
    for (const QString &prefix : {Keys::tpresynchPrefix, Keys::tsynchwaitPrefix, Keys::tpresendPrefix,
                                  Keys::treceivePrefix})
        settings.setValue(Keys::timingKey(prefix, kBaud), 0);
    settings.endGroup();
    settings.sync();
}

} // namespace

TransferBench::TransferBench(const ShippedChip &shipped)
    : chip(shipped.emulated)
    , pluginFile(shipped.plugin.file)
{
}

bool TransferBench::init()
{
    if (!folder.isValid()) {
        error = QStringLiteral("no temporary folder");
        return false;
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Voltaris Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("device-transfers"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath("settings"));
    storeFastTimings();
    // Every run of the chip serves the same socket: the profile learns its
    // adapters when it is created.
    emulator = std::make_unique<EmulatorProcess>(folder.path());
    emulator->useAsAdapter();
    return loadPlugins();
}

bool TransferBench::loadPlugins()
{
    // As the programs do, so that each plug-in finds its own metadata.
    QCoreApplication::addLibraryPath(QStringLiteral(VOLTARIS_PLUGIN_DIR));
    profileLoader.setFileName(QStringLiteral(VOLTARIS_PLUGIN_DIR "/libFerrocomm.so"));
    profile = qobject_cast<ICommunication *>(profileLoader.instance());
    deviceLoader.setFileName(QStringLiteral(VOLTARIS_PLUGIN_DIR "/lib%1.so").arg(pluginFile));
    plugin = deviceLoader.instance();
    device = qobject_cast<IDevice *>(plugin);
    if (!profile || !device) {
        error = profileLoader.errorString() + QLatin1Char(' ') + deviceLoader.errorString();
        return false;
    }
    device->options = &options;
    device->set_communication_profiles({profile});
    return device->get_communication_profiles(QString());
}

bool TransferBench::startChip(int alternator, const QMap<int, uint32_t> &rows,
                              const QStringList &faults)
{
    const QStringList options = QStringList{"--alternator", QString::number(alternator)} + faults;
    if (!emulator->startChip(chip.chip, rows, options))
        return false;
    device->unload();
    return device->load_communication_channel(QString());
}

void TransferBench::stopChip()
{
    device->unload();
    emulator->stop();
}

std::unique_ptr<model_eeprom_root> TransferBench::description()
{
    auto model = std::make_unique<model_eeprom_root>(QStringList(), QStringList(), QStringList(),
                                                     QStringList());
    EepromDescription::read(*model, device->read_EEPROM_mapping());
    return model;
}

QMap<int, uint32_t> TransferBench::rowsOf(const model_eeprom_root &model) const
{
    QMap<int, uint32_t> rows;
    for (int row = 0; row < model.get_row_count(0); ++row)
        rows.insert(row, uint32_t(model.get_row_value(0, uchar(row))) & rowMask());
    return rows;
}

void TransferBench::setRows(model_eeprom_root &model, const QMap<int, uint32_t> &rows) const
{
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        for (int byte = 0; byte < model.get_row_size(0, uchar(row.key())); ++byte)
            model.set_byte(0, uchar(row.key()), uchar(byte), uchar(row.value() >> (8 * byte)));
    }
}

QMap<int, uint32_t> TransferBench::pattern(int count, uint32_t seed) const
{
    QMap<int, uint32_t> rows;
    for (int row = 0; row < count; ++row)
        rows.insert(row, (seed * uint32_t(row + 3) ^ 0x2D5A7) & rowMask());
    return rows;
}

uint32_t TransferBench::rowMask() const
{
    return (1u << chip.rowBits) - 1;
}

QStringList TransferBench::requestsSince(int mark) const
{
    return emulator->requests(mark);
}
