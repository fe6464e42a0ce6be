/*
 * Parses the options, starts the adapter model, then runs the given program in a prepared
 * environment and ends with the program's exit code. Failures of the runner itself end with 125
 * and a message on standard error.
 */
#include "preloadedprogram.h"
#include "usbadaptermodel.h"
#include "usbemulatoroptions.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// The runner's own failures, apart from the codes the program may end with.
constexpr int unusable = 125;

int fail(const QString &error, int code)
{
    std::fprintf(stderr, "voltaris-usb-emulator: %s\n", qPrintable(error));
    return code;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("voltaris-usb-emulator"));

    UsbEmulatorOptions options;
    UsbModelConfig config;
    QString error;
    switch (options.parse(app.arguments(), config, error)) {
    case EmulatorOptions::ShowHelp:
        // Help goes to standard output and ends with 0, and neither the model nor the program
        // starts.
        std::fputs(qPrintable(options.helpText()), stdout);
        return 0;
    case EmulatorOptions::Unusable:
        return fail(error, unusable);
    case EmulatorOptions::Run:
        break;
    }

    // config is moved into the model and not used after this.
    UsbAdapterModel model(std::move(config));
    if (!model.start(error))
        return fail(error, unusable);
    const int code = PreloadedProgram(options.program()).run(error);
    // When the program could not be run, a message is printed, but the exit code is still
    // notStarted; any other code passes through unchanged.
    if (code == PreloadedProgram::notStarted)
        return fail(error, code);
    return code;
}
