#ifndef TRANSFERBENCH_H
#define TRANSFERBENCH_H

#include "emulatorprocess.h"
#include "shippedchips.h"

#include <interfaces/icommunication.h>
#include <interfaces/idevice.h>
#include <interfaces/startoptions.h>
#include <interfaces/t_checkbox_map.h>

#include <QMap>
#include <QPluginLoader>
#include <QTemporaryDir>

#include <memory>

class model_eeprom_root;

// A device plug-in file and the Ferrocomm profile file, loaded as the
// programs load them, driving the adapter emulator's model of the chip. The
// settings store lives in a temporary folder, with LIN timings that waste no
// time on an emulated line.
class TransferBench
{
public:
    explicit TransferBench(const ShippedChip &shipped);

    // Once per test program, after the application object exists. False with
    // the reason in `error`.
    bool init();
    QString error;

    // Starts the chip on `alternator` holding `rows`, with further emulator
    // options (faults), and binds the device to it: profile, then channel.
    bool startChip(int alternator, const QMap<int, uint32_t> &rows, const QStringList &faults = {});
    // Closes the channel and ends the chip.
    void stopChip();

    // The chip's EEPROM description as the device hands it out once loaded.
    std::unique_ptr<model_eeprom_root> description();
    // Rows 0 .. count - 1 with values that use every bit a row keeps.
    QMap<int, uint32_t> pattern(int count, uint32_t seed) const;

    // Requests that reached the adapter since `mark`.
    QStringList requestsSince(int mark) const;

    const EmulatedChip chip;
    const QString pluginFile;     // without folder, prefix or suffix
    IDevice *device = nullptr;
    QObject *plugin = nullptr;
    StartOptions options;
    std::unique_ptr<EmulatorProcess> emulator;

private:
    bool loadPlugins();

    QTemporaryDir folder;
    QPluginLoader deviceLoader;
    QPluginLoader profileLoader;
    ICommunication *profile = nullptr;
};

#endif // TRANSFERBENCH_H
