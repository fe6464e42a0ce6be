/*
 * Runs a quick run's steps in order and turns the first failing step into an exit code. Both runs
 * start from checkRequiredOptions, which keeps an earlier non-zero code. The EEPROM run then binds
 * the device, checks its settings, configures it and loads its description. After that it either
 * writes the dump named by the file option or reads and prints all rows. printRead and printBatch
 * write to the output stream, while settingsFit and printRead report on the error stream.
 */
#include "quickrun.h"

#include "commandlinemode.h"
#include "formateepromread.h"

#include "interfaces/settings_keys.h"
#include "interfaces/startoptions.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSettings>
#include <QTextStream>

QuickRun::QuickRun(StartOptions *options, QTextStream &out, QTextStream &err)
    : options(options)
    , out(out)
    , err(err)
{
}

ExitCode QuickRun::eeprom(ExitCode code)
{
    code = checkRequiredOptions(code);
    QElapsedTimer timer;
    timer.start();
    if (code != ExitCode::Ok)
        return logElapsed(timer, code);
    CommandLineMode mode(options);
    // Every failure of initPlugins, whether of device, profile or channel, becomes code 2.
    if (mode.initPlugins() != CommandLineMode::Success)
        return ExitCode::SetupFailed;
    // Checked after binding, because the offered settings come from the device, and before
    // connectDevice, so a mismatch loads nothing.
    if (!settingsFit(mode))
        return logElapsed(timer, ExitCode::MissingOption);
    if (mode.connectDevice() != CommandLineMode::Success)
        return ExitCode::StepNotFound;
    if (mode.loadEepromDescription() != CommandLineMode::Success)
        return ExitCode::NotLoadable;
    // A file option makes this a write; without one the whole EEPROM is read.
    if (!options->file.isEmpty())
        return logElapsed(timer, writeDump(mode));
    if (mode.readEeprom() != CommandLineMode::Success)
        return ExitCode::ReadFailed;
    // Values that never reached the caller are as lost as values never read.
    if (!printRead(mode))
        return logElapsed(timer, ExitCode::ReadFailed);
    return logElapsed(timer, ExitCode::Ok);
}

// The LIN quick run binds the device but sends nothing and loads no
// configuration.
ExitCode QuickRun::lin(ExitCode code)
{
    code = checkRequiredOptions(code);
    if (code != ExitCode::Ok)
        return code;
    CommandLineMode mode(options);
    if (mode.initPlugins() != CommandLineMode::Success)
        return ExitCode::SetupFailed;
    if (mode.loadLinSequence() != CommandLineMode::Success)
        return ExitCode::NotLoadable;
    if (mode.isBatchEmpty() != CommandLineMode::Success)
        return ExitCode::BatchEmpty;
    printBatch(mode);
    return ExitCode::Ok;
}

ExitCode QuickRun::checkRequiredOptions(ExitCode code) const
{
    // E.g. an empty design step with code 0 gives 1; with code 2 from a listing, the 2 stays.
    const bool missing = options->device.isEmpty() || options->deviceStep.isEmpty()
                         || options->commProfile.isEmpty();
    return missing && code == ExitCode::Ok ? ExitCode::MissingOption : code;
}

bool QuickRun::settingsFit(const CommandLineMode &mode)
{
    const QStringList mismatches = mode.settingsMismatches();
    for (const QString &line : mismatches)
        err << line << '\n';
    err.flush();
    return mismatches.isEmpty();
}

// A dump that does not fit the description is refused before anything is sent.
ExitCode QuickRun::writeDump(CommandLineMode &mode)
{
    if (mode.loadEepromDump(options->file) != CommandLineMode::Success)
        return ExitCode::NotLoadable;
    // Any non-zero verify option asks the write to verify.
    if (mode.writeEeprom(options->eepromVerify != 0) != CommandLineMode::Success)
        return ExitCode::WriteFailed;
    return ExitCode::Ok;
}

bool QuickRun::printRead(const CommandLineMode &mode)
{
    using namespace SettingsKeys::QuickRun;
    QSettings settings;
    settings.beginGroup(group);
    // The default template applies when the group has no such key.
    const QString outputTemplate = settings.value(eepromReadOutputFormat, defaultEepromReadOutputFormat).toString();
    // A listing's failed write stays the listing's; the stream keeps a
    // failure and writes nothing more until it is reset.
    out.resetStatus();
    out << formatEepromRead(outputTemplate, mode.eepromRowWords()) << '\n';
    out.flush();
    if (out.status() == QTextStream::Ok)
        return true;
    err << "Error writing the EEPROM values to standard output: " << out.device()->errorString() << '\n';
    err.flush();
    return false;
}

void QuickRun::printBatch(const CommandLineMode &mode)
{
    // The whole batch goes out as one compact JSON array on a single line.
    out << QString::fromUtf8(QJsonDocument(mode.batchToJson()).toJson(QJsonDocument::Compact)) << '\n';
    out.flush();
}

ExitCode QuickRun::logElapsed(const QElapsedTimer &timer, ExitCode code)
{
    // Returns the code unchanged, so a return can be wrapped in this call to log the time on the
    // way out.
    qDebug() << static_cast<quint32>(timer.elapsed()) << "ms\n";
    return code;
}
