/*
 * Replays a console EEPROM quick run inside the test process. init sets the plug-in path and
 * points the profile at the in-process emulator's socket through the environment. It then makes
 * the profile, device and model once, binds once and reads the EEPROM description. Each run
 * unloads the device, re-arms the emulator with a fresh start image and the given rules, binds,
 * transfers, and collects the exit code, the Qt log, the profile's lines and the emulator's saved
 * image. A traced run also splits the emulator's trace into set-up and transfer requests.
 */
#include "sweepbench.h"

#include "chipimage.h"
#include "chiprows.h"
#include "eeprompositions.h"
#include "exitcode.h"
#include "ferrocommunication.h"
#include "logcapture.h"
#include "tracefile.h"

#include <eeprom/model_eeprom_root.h>
#include <host/session/devicesettings.h>
#include <host/session/eepromdescription.h>
#include <host/session/eepromtransferrunner.h>
#include <plugin/cdeviceplugin.h>

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace {

const QString kProfile = QStringLiteral("USB-LIN-C");

} // namespace

SweepBench::SweepBench(const ShippedChip &shipped, const SweptChip &swept)
    : shipped(shipped)
    , swept(swept)
    , emulator(SweptChip::clock())
{
}

SweepBench::~SweepBench() = default;

// The profile learns its adapters when it is made; the device reads its
// plug-in's metadata through the programs' library path.
bool SweepBench::init()
{
    QCoreApplication::addLibraryPath(QStringLiteral(VOLTARIS_PLUGIN_DIR));
    // The emulator's socket path stays fixed for its lifetime, so this one setting serves every
    // later arm().
    qputenv("VOLTARIS_ADAPTER_EMULATOR", QFile::encodeName(emulator.socketPath()));
    profile = std::make_unique<Ferrocommunication>();
    // Profile waits advance the shared virtual clock instead of sleeping.
    profile->services().setWaitFunction(
        [](unsigned milliseconds) { SweptChip::clock().advance(int(milliseconds)); });
    // Collected lines are added to each outcome's log; run clears them before each bind.
    profile->services().setLineWriter(
        [this](const std::string &line) { profileLines << QString::fromStdString(line); });
    device = std::make_unique<CDevicePlugin>(swept.constants);
    device->options = &options;
    device->set_communication_profiles({profile.get()});
    options.commProfile = kProfile;
    // The first arming has no failure rules; it only has to let bind succeed.
    if (!arm({}))
        return false;
    if (!bind()) {
        error = QStringLiteral("the device does not bind the emulated adapter");
        return false;
    }
    device->load_manually(DeviceSettings::manualLoading(0, options));
    model = std::make_unique<model_eeprom_root>(QStringList(), QStringList(), QStringList(),
                                                QStringList());
    // Reaching here, error can only hold this message, because a failing arm() returned earlier.
    if (!EepromDescription::read(*model, device->read_EEPROM_mapping()))
        error = QStringLiteral("%1 hands out no EEPROM description").arg(swept.plugin);
    return error.isEmpty();
}

SweepBench::Outcome SweepBench::run(Kind kind, const QStringList &faults)
{
    return run(kind, faults, false);
}

SweepBench::Outcome SweepBench::recordedRun(Kind kind)
{
    // The trace path goes to the emulator as an option, and requestsOfTrace reads the same file.
    return run(kind, {QStringLiteral("--trace"), filePath("trace")}, true);
}

// The previous run's channel is closed before the emulator starts afresh, as
// a console run ends with its process.
SweepBench::Outcome SweepBench::run(Kind kind, const QStringList &faults, bool traced)
{
    Outcome outcome;
    // Closes the previous run's channel before the emulator is re-armed.
    device->unload();
    // On a failed arm, the outcome keeps exitCode -1 and empty fields, which problemOf reports as
    // "exit code -1".
    if (!arm(faults))
        return outcome;
    LogCapture log;
    profileLines.clear();
    const bool bound = bind();
    // At this point the trace holds only the binding's requests; after the transfer, mid() keeps
    // only the requests added since.
    if (traced)
        setUpRequests = requestsOfTrace();
    // A failed bind maps to 2, the console's set-up failure, and no transfer runs.
    outcome.exitCode = bound ? transfer(kind, outcome) : int(ExitCode::SetupFailed);
    if (traced)
        transferRequests = requestsOfTrace().mid(setUpRequests.size());
    outcome.log = log.messages() + profileLines;
    // The file the emulator was armed with, read back to show what the chip holds after the run.
    outcome.image = ChipImage::read(filePath("image"));
    return outcome;
}

bool SweepBench::arm(const QStringList &options)
{
    // Rewritten before every arming, so each run starts from the start image even after a write
    // changed it.
    if (!ChipImage::write(filePath("image"), ChipRows::byAddress(shipped.emulated.image))) {
        error = QStringLiteral("cannot write the chip's image");
        return false;
    }
    const QStringList chip {QStringLiteral("--chip"), shipped.emulated.chip,
                            QStringLiteral("--image"), filePath("image")};
    // On failure the emulator puts its reason into error.
    return emulator.arm(chip + options, error);
}

// As DeviceBinding does it, on the profile this process made instead of the
// plug-in manager's.
bool SweepBench::bind()
{
    QStringList labels;
    // A false here ends the bind before anything is unloaded or loaded.
    if (!device->get_communication_profiles(&labels, kProfile))
        return false;
    device->unload();
    return device->load_communication_channel(&labels, QString());
}

// As the console: a read starts from a model that holds nothing of the
// chip's, a write from the dump; a write fails when any position failed.
int SweepBench::transfer(Kind kind, Outcome &outcome)
{
    // Each transfer loads by hand again, as a console run does.
    device->load_manually(DeviceSettings::manualLoading(0, options));
    t_checkbox_map positions = EepromPositions::positionList(*model);
    if (kind == Kind::Read) {
        QList<quint32> unlike;
        // Each row is inverted: 0x0101 becomes 0xFFFFFEFE, so a row the read failed to fill can
        // never equal the chip's value.
        for (const quint32 row : shipped.emulated.image)
            unlike << ~row;
        ChipRows::store(*model, ChipRows::byAddress(unlike));
        const EepromTransferRunner::Request read {EepromTransferRunner::Request::Read};
        if (!EepromTransferRunner::runBlocking(*device, *model, &positions, read))
            return int(ExitCode::ReadFailed);
        // Filled only on success; after a failed read, printed stays empty.
        outcome.printed = EepromPositions::rowWords(*model);
        return int(ExitCode::Ok);
    }
    ChipRows::store(*model, ChipRows::byAddress(shipped.emulated.dump));
    const EepromTransferRunner::Request write {EepromTransferRunner::Request::Write, false, false};
    const bool written = EepromTransferRunner::runBlocking(*device, *model, &positions, write);
    // A true from runBlocking is not enough: any position whose result is non-zero also makes the
    // write end with 5.
    const bool cellFailed = std::any_of(positions.begin(), positions.end(),
                                        [](const t_checkbox_entry &entry) { return entry.result; });
    return written && !cellFailed ? int(ExitCode::Ok) : int(ExitCode::WriteFailed);
}

QString SweepBench::filePath(const char *name) const
{
    return folder.filePath(QString::fromLatin1(name));
}

QStringList SweepBench::requestsOfTrace() const
{
    // Only request lines, in the order the emulator received them.
    return TraceFile(filePath("trace")).linesStartingWith(QStringLiteral("> "));
}
