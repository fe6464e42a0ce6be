#ifndef CONSOLERUNNER_H
#define CONSOLERUNNER_H

#include "exitcode.h"

#include <QString>
#include <QStringList>

class QTextStream;
struct StartOptions;

// Carries out the actions the start options ask for, in a fixed order and
// without an event loop, and ends with the result code: written to the error
// stream and returned as the exit code.
class ConsoleRunner
{
public:
    // The record stays the caller's and must outlive the runner.
    ConsoleRunner(StartOptions *options, QTextStream &out, QTextStream &err);

    int run();

private:
    void listDeviceNames();
    void initPlugins();
    void printListing(const QString &header, const QString &option, const QStringList &items);
    int finish(ExitCode code);

    StartOptions *options;
    QTextStream &out;
    QTextStream &err;
};

#endif // CONSOLERUNNER_H
