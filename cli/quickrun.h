#ifndef QUICKRUN_H
#define QUICKRUN_H

#include "exitcode.h"

class CommandLineMode;
class QElapsedTimer;
class QTextStream;
struct StartOptions;

// The console's quick runs (actions E and F): each goes through the steps of
// CommandLineMode once and turns the first failing step into the exit code.
// The EEPROM read prints the row values through the output template of the
// settings store; a choice that the device does not offer is named on the
// error stream.
class QuickRun
{
public:
    QuickRun(StartOptions *options, QTextStream &out, QTextStream &err);

    // `code` is the result code of the earlier actions; a non-zero one stays
    // and nothing is run.
    ExitCode eeprom(ExitCode code);
    ExitCode lin(ExitCode code);

private:
    ExitCode checkRequiredOptions(ExitCode code) const;
    bool settingsFit(const CommandLineMode &mode);
    ExitCode writeDump(CommandLineMode &mode);
    void printRead(const CommandLineMode &mode);
    void printBatch(const CommandLineMode &mode);
    static ExitCode logElapsed(const QElapsedTimer &timer, ExitCode code);

    StartOptions *options;
    QTextStream &out;
    QTextStream &err;
};

#endif // QUICKRUN_H
