/*
 * Carries out the listing options, then hands over to a quick run. One result code runs through
 * every step: a listing whose device no plug-in carries sets it to 2 and ends the run, and a
 * listing lacking an option only sets it to 1 and goes on. A quick run given a non-zero code runs
 * nothing. findDevice resolves the device for each listing, printListing writes every list in one
 * shape, and finish reports the code.
 */
#include "consolerunner.h"

#include "quickrun.h"

#include "host/pluginmanager.h"
#include "host/session/devicebinding.h"
#include "host/session/pluginsession.h"
#include "interfaces/idevice.h"
#include "interfaces/startoptions.h"

#include <QDebug>
#include <QTextStream>

ConsoleRunner::ConsoleRunner(StartOptions *options, QTextStream &out, QTextStream &err)
    : options(options)
    , out(out)
    , err(err)
{
}

int ConsoleRunner::run()
{
    // Stays 0 unless a listing changes it, and the last change wins: e.g. 1 from the profiles
    // listing becomes 2 when the channels listing then cannot find the device.
    ExitCode code = ExitCode::Ok;
    if (options->getDeviceNames)
        listDeviceNames();
    if (options->getDeviceSteps && !listDesignSteps(code))
        return finish(code);
    if (options->getCommProfiles && !listProfiles(code))
        return finish(code);
    if (options->getCommChannels && !listChannels(code))
        return finish(code);
    // With neither quick run chosen, finish reports the code left by the listings.
    QuickRun quickRun(options, out, err);
    if (options->quickRunEeprom)
        code = quickRun.eeprom(code);
    else if (options->quickRunLin)
        code = quickRun.lin(code);
    return finish(code);
}

void ConsoleRunner::listDeviceNames()
{
    // Called here because this listing does not go through findDevice, which initialises the
    // session itself.
    PluginSession::init();
    printListing(QStringLiteral("Device name(s):"), QStringLiteral("--device="),
                 PluginManager::instance()->get_device_names());
}

bool ConsoleRunner::listDesignSteps(ExitCode &code)
{
    IDevice *device = nullptr;
    if (!findDevice(device)) {
        code = ExitCode::SetupFailed;
        return false;
    }
    if (device) {
        printListing(QStringLiteral("Device design steps(s):"), QStringLiteral("--device-step="),
                     PluginSession::designSteps(*device));
    }
    return true;
}

bool ConsoleRunner::listProfiles(ExitCode &code)
{
    // The missing option is recorded, but the listing still runs, so later actions see code 1.
    if (options->device.isEmpty())
        code = ExitCode::MissingOption;
    IDevice *device = nullptr;
    if (!findDevice(device)) {
        code = ExitCode::SetupFailed;
        return false;
    }
    if (device) {
        printListing(QStringLiteral("Communication profile(s):"), QStringLiteral("--comm-profile="),
                     PluginManager::instance()->get_communication_names());
    }
    return true;
}

// Opening a channel with an empty name opens the only adapter, which then
// stays open; with several adapters none is opened and all are listed.
bool ConsoleRunner::listChannels(ExitCode &code)
{
    if (options->device.isEmpty() || options->commProfile.isEmpty())
        code = ExitCode::MissingOption;
    IDevice *device = nullptr;
    if (!findDevice(device)) {
        code = ExitCode::SetupFailed;
        return false;
    }
    QStringList channels;
    if (device) {
        DeviceBinding binding(*device, options);
        // The results of choosing and opening are not checked: whatever labels the binding holds
        // afterwards are printed, possibly none.
        binding.chooseProfile(options->commProfile);
        binding.openChannel(QString());
        channels = binding.labels();
    }
    printListing(QStringLiteral("Communication channel(s):"), QStringLiteral("--comm-channel="), channels);
    return true;
}

// False when no loaded plug-in carries the device name; a plug-in without an
// object gives true and a null device. A found device gets the start options.
bool ConsoleRunner::findDevice(IDevice *&device)
{
    PluginSession::init();
    const QString file = PluginSession::deviceFile(options->device);
    if (file.isEmpty())
        return false;
    device = PluginManager::instance()->get_device(file);
    // A null device gets nothing. The design-step and profile listings then print nothing, and the
    // channel listing prints only its header.
    if (device)
        device->options = options;
    return true;
}

// Each item with the option that selects it, e.g.: KVR2760 (use --device="KVR2760")
void ConsoleRunner::printListing(const QString &header, const QString &option, const QStringList &items)
{
    out << header << '\n';
    for (const QString &item : items)
        out << item << " (use " << option << '"' << item << "\")\n";
    out << '\n';
    out.flush();
}

int ConsoleRunner::finish(ExitCode code)
{
    const int result = static_cast<int>(code);
    qDebug() << "QuickRun return:" << result;
    // Written in decimal with a newline and flushed, so it is on the stream before the program
    // exits.
    err << result << '\n';
    err.flush();
    return result;
}
