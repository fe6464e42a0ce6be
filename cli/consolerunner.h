#ifndef CONSOLERUNNER_H
#define CONSOLERUNNER_H

#include "exitcode.h"

#include <QString>
#include <QStringList>

class IDevice;
class QTextStream;
struct StartOptions;

// Carries out the actions the start options ask for, in a fixed order and
// without an event loop: device names, design steps, profiles, channels, then
// the EEPROM or the LIN quick run. It ends with the result code, written to
// the error stream as the last line and returned as the exit code.
class ConsoleRunner
{
public:
    // The record stays the caller's and must outlive the runner.
    ConsoleRunner(StartOptions *options, QTextStream &out, QTextStream &err);

    int run();

private:
    // Each listing that names a device returns false when no loaded plug-in
    // carries that name: the result code is then 2 and no later action runs.
    void listDeviceNames();
    bool listDesignSteps(ExitCode &code);
    bool listProfiles(ExitCode &code);
    bool listChannels(ExitCode &code);
    bool findDevice(IDevice *&device);
    void printListing(const QString &header, const QString &option, const QStringList &items);
    int finish(ExitCode code);

    StartOptions *options;
    QTextStream &out;
    QTextStream &err;
};

#endif // CONSOLERUNNER_H
