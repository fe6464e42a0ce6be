/*
 * Sets up a test bench with its own settings store in a temporary folder and the adapter emulator
 * running from that folder. It loads and links the communication profile and device plug-ins, so
 * tests can start a chip, bind the device to it and read the chip's description. init must run
 * once before startChip. startChip unloads the device and then opens a fresh channel on each new
 * chip run, and stopChip unloads the device before the emulator ends. pattern makes row values to
 * load into the chip, and requestsSince returns the adapter traffic that tests compare against.
 */
#include "transferbench.h"

#include "fastlintimings.h"

#include <eeprom/model_eeprom_root.h>
#include <host/session/eepromdescription.h>
#include <interfaces/settings_keys.h>

#include <QCoreApplication>
#include <QSettings>

namespace Keys = SettingsKeys::Communication;

namespace {

// This is the only rate handed to storeFastLinTimings, so the stored fast timings cover that one
// baud rate.
constexpr unsigned kBaud = 19200;   // every chip frame runs at it

// A store of the bench's own: a break sent at the frame's rate, and no waits.
void storeSettings()
{
    QSettings settings;
    // Clearing first means no key already in the store can change what the plug-ins read.
    settings.clear();
    settings.setValue(Keys::group + QLatin1Char('/') + Keys::synchbreak, Keys::synchbreakBaudrated);
    // Writes the break setting to the store now, rather than when this QSettings object goes out
    // of scope.
    settings.sync();
    storeFastLinTimings({kBaud});
}

} // namespace

TransferBench::TransferBench(const ShippedChip &shipped)
    : chip(shipped.emulated)
    , pluginFile(shipped.plugin.file)
{
}

bool TransferBench::init()
{
    // QTemporaryDir reports invalid when it could not create the folder, and the settings store
    // and emulator below both live in that folder.
    if (!folder.isValid()) {
        error = QStringLiteral("no temporary folder");
        return false;
    }
    // The organization name, application name and setPath together decide where a
    // default-constructed QSettings reads and writes, so they must be set before storeSettings.
    // Otherwise its QSettings would open the user's own store.
    QCoreApplication::setOrganizationName(QStringLiteral("Voltaris Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("device-transfers"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath("settings"));
    storeSettings();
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
    // Both plug-ins come only from the build's plug-in folder. The device file name is built from
    // pluginFile, so a pluginFile of "Abc" gives "libAbc.so".
    profileLoader.setFileName(QStringLiteral(VOLTARIS_PLUGIN_DIR "/libFerrocomm.so"));
    profile = qobject_cast<ICommunication *>(profileLoader.instance());
    deviceLoader.setFileName(QStringLiteral(VOLTARIS_PLUGIN_DIR "/lib%1.so").arg(pluginFile));
    plugin = deviceLoader.instance();
    device = qobject_cast<IDevice *>(plugin);
    // A failed instance(), or a plug-in of the wrong interface, leaves the pointer null. Both
    // loaders' error strings are joined, and either of them may be empty.
    if (!profile || !device) {
        error = profileLoader.errorString() + QLatin1Char(' ') + deviceLoader.errorString();
        return false;
    }
    // The device keeps a pointer to the bench's own options member, so the bench must stay alive
    // while the device uses it.
    device->options = &options;
    device->set_communication_profiles({profile});
    // The result of asking the device for its profiles, with an empty string, decides whether
    // loading succeeded.
    return device->get_communication_profiles(QString());
}

bool TransferBench::startChip(int alternator, const QMap<int, uint32_t> &rows,
                              const QStringList &faults)
{
    // This local list hides the member options and holds emulator arguments. For example,
    // alternator 2 with faults {"F"} gives {"--alternator", "2", "F"}.
    const QStringList options = QStringList{"--alternator", QString::number(alternator)} + faults;
    if (!emulator->startChip(chip.chip, rows, options))
        return false;
    // Unloading first drops any channel bound to an earlier chip run, so the new channel opens on
    // the chip just started.
    device->unload();
    return device->load_communication_channel(QString());
}

void TransferBench::stopChip()
{
    // The device lets go of its channel before the emulator process behind that channel ends.
    device->unload();
    emulator->stop();
}

std::unique_ptr<model_eeprom_root> TransferBench::description()
{
    auto model = std::make_unique<model_eeprom_root>(QStringList(), QStringList(), QStringList(),
                                                     QStringList());
    // The model is built empty and filled from the mapping the device reports at this moment, so
    // its content follows what the device has loaded.
    EepromDescription::read(*model, device->read_EEPROM_mapping());
    return model;
}

QMap<int, uint32_t> TransferBench::pattern(int count, uint32_t seed) const
{
    QMap<int, uint32_t> rows;
    for (int row = 0; row < count; ++row)
        rows.insert(row, (seed * uint32_t(row + 3) ^ 0x2D5A7) & chip.rowMask());
    return rows;
}

QStringList TransferBench::requestsSince(int mark) const
{
    // mark is a position in the emulator's request log; only requests after that position are
    // returned.
    return emulator->requests(mark);
}
