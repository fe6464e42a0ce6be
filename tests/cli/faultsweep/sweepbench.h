#ifndef SWEEPBENCH_H
#define SWEEPBENCH_H

#include "inprocessemulator.h"
#include "shippedchips.h"
#include "sweptchip.h"

#include <interfaces/startoptions.h>

#include <QMap>
#include <QTemporaryDir>
#include <QStringList>

#include <memory>

class CDevicePlugin;
class Ferrocommunication;
class model_eeprom_root;

// The console's EEPROM quick run of one chip, in process and as the console
// makes it: the device binds the USB-LIN profile and opens the channel, loads
// by hand, hands out its description, and reads every position or writes the
// chip's dump without verification; the exit code follows the console's
// rules. The device is the plug-in's shared code on the plug-in's own
// constants and description; the profile is the USB-LIN profile; the adapter
// is the emulator, re-armed with the chip's start image for every run. Waits
// go by the sweep's clock.
class SweepBench
{
public:
    enum class Kind { Read, Write };

    struct Outcome {
        int exitCode = -1;
        QList<quint32> printed;         // the rows a read printed (exit code 0)
        QMap<int, uint32_t> image;      // what the chip holds afterwards
        QStringList log;                // the Qt log and the profile's diagnostic lines
    };

    SweepBench(const ShippedChip &shipped, const SweptChip &swept);
    ~SweepBench();

    // Once, after the application object exists; false with the reason in `error`.
    bool init();
    QString error;

    // A run with these further emulator options (failure rules).
    Outcome run(Kind kind, const QStringList &faults);
    // A run without failures that keeps its requests: those of the set-up
    // (binding the channel) and those of the transfer.
    Outcome recordedRun(Kind kind);
    QStringList setUpRequests;
    QStringList transferRequests;

    const ShippedChip &shipped;

private:
    Outcome run(Kind kind, const QStringList &faults, bool traced);
    bool arm(const QStringList &options);
    bool bind();
    int transfer(Kind kind, Outcome &outcome);
    QString filePath(const char *name) const;
    QStringList requestsOfTrace() const;

    const SweptChip &swept;
    StartOptions options;
    InProcessEmulator emulator;
    std::unique_ptr<Ferrocommunication> profile;
    std::unique_ptr<CDevicePlugin> device;
    std::unique_ptr<model_eeprom_root> model;
    QStringList profileLines;
    QTemporaryDir folder;
};

#endif // SWEEPBENCH_H
