/*
 * Extends the shared emulator command line with a manufacturer string, USB fault rules and a
 * required program after "--". readTransport stores these in members. parse runs the shared parse
 * into a local EmulatorConfig, then moves its identity, trace path and slave, with the stored
 * members, into the UsbModelConfig.
 */
#include "usbemulatoroptions.h"

namespace {

const QString manufacturerOption = QStringLiteral("manufacturer");
const QString faultOption = QStringLiteral("usb-fault");

QList<QCommandLineOption> usbOptions()
{
    // Each entry gives name, description and value name, so both options take a value.
    return {
        { manufacturerOption, QStringLiteral("Manufacturer string (default FTDI)."), QStringLiteral("TEXT") },
        { faultOption,
          QStringLiteral("Fail the N-th transfer of KIND (control, bulk-out, bulk-in: those carrying data) "
                         "with EFFECT: stall, io, vanish (the device is gone from then on), or short "
                         "(bulk-in: one byte lost)."),
          QStringLiteral("KIND=EFFECT@N") },
    };
}

} // namespace

UsbEmulatorOptions::UsbEmulatorOptions()
    : EmulatorOptions(QStringLiteral("Plays the USB-LIN adapter's FT232R at the USB level and the LIN slave "
                                     "behind it, and runs PROGRAM over it."),
                      usbOptions())
{
    parser().addPositionalArgument(QStringLiteral("PROGRAM"),
                                   QStringLiteral("The program to run, with its arguments, after \"--\"."),
                                   QStringLiteral("-- PROGRAM [ARGUMENTS...]"));
}

EmulatorOptions::Outcome UsbEmulatorOptions::parse(const QStringList &arguments, UsbModelConfig &config,
                                                   QString &error)
{
    EmulatorConfig adapter;
    const Outcome outcome = EmulatorOptions::parse(arguments, adapter, error);
    // Any outcome but Run returns before config is touched.
    if (outcome != Run)
        return outcome;
    config.identity = adapter.identity;
    config.tracePath = adapter.tracePath;
    // The slave is moved out of the local config, which is discarded on return.
    config.slave = std::move(adapter.slave);
    config.faults = faults_;
    // An empty value keeps the config's default manufacturer, so an empty option cannot clear it.
    if (!manufacturer_.isEmpty())
        config.manufacturer = manufacturer_;
    return Run;
}

bool UsbEmulatorOptions::readTransport(EmulatorConfig &, QString &error)
{
    manufacturer_ = parser().value(manufacturerOption);
    // When readRules reports a bad rule, parsing stops with its error and no program is read.
    if (!readRules(faultOption, "KIND=EFFECT@N", faults_, error))
        return false;
    program_ = parser().positionalArguments();
    // With nothing after "--" there is nothing to run, so the command line is rejected.
    if (program_.isEmpty()) {
        error = QStringLiteral("no program to run: give it after \"--\"");
        return false;
    }
    return true;
}
