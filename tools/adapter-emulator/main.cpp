/*
 * Runs the socket emulator. It parses the options, then either prints help or an error, or starts
 * the server and hands control to the Qt event loop until the process ends.
 */
#include "emulatoroptions.h"
#include "emulatorserver.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("voltaris-adapter-emulator"));

    EmulatorOptions options;
    EmulatorConfig config;
    QString error;
    switch (options.parse(app.arguments(), config, error)) {
    case EmulatorOptions::ShowHelp:
        std::fputs(qPrintable(options.helpText()), stdout);
        return 0;
    case EmulatorOptions::Unusable:
        std::fprintf(stderr, "voltaris-adapter-emulator: %s\n", qPrintable(error));
        // Exit codes: 0 after help, 2 for unusable options, 1 when the server cannot start.
        return 2;
    case EmulatorOptions::Run:
        break;
    }

    // The path is copied because `config` is moved into the server on the next line.
    const QString socketPath = config.socketPath;
    EmulatorServer server(std::move(config));
    if (!server.start(error)) {
        std::fprintf(stderr, "voltaris-adapter-emulator: %s\n", qPrintable(error));
        return 1;
    }
    // Whoever started the emulator may connect once this line is out.
    std::printf("voltaris-adapter-emulator: listening on %s\n", qPrintable(socketPath));
    std::fflush(stdout);
    return app.exec();
}
