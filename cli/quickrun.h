#ifndef QUICKRUN_H
#define QUICKRUN_H

#include "exitcode.h"

class CommandLineMode;
class QElapsedTimer;
class QTextStream;
struct StartOptions;

// The console's two quick runs, the last actions of a run: the EEPROM run
// (reads the whole EEPROM and prints its row values, or writes a dump file
// into the chip) and the LIN run (binds the device and reads a LIN sequence).
// Each goes through the steps of CommandLineMode once and turns the first
// failing step into the exit code. The EEPROM read prints the row values
// through the output template of the settings store; a choice that the device
// does not offer is named on the error stream.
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
    // False when the values did not reach the output whole (a full disk, a
    // closed stream); the error stream then says so.
    bool printRead(const CommandLineMode &mode);
    void printBatch(const CommandLineMode &mode);
    static ExitCode logElapsed(const QElapsedTimer &timer, ExitCode code);

    StartOptions *options;
    QTextStream &out;
    QTextStream &err;
};

#endif // QUICKRUN_H
