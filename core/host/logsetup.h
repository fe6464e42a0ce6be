#ifndef LOGSETUP_H
#define LOGSETUP_H

#include <QString>

struct StartOptions;

// <data location>/<organisation>/<application>/<program file name>.log, with
// ".exe" in the file name replaced by ".log" (or ".log" appended when there is
// none). Falls back to the documents folder; empty when no folder is usable.
// Needs the organisation and application names to be set.
QString defaultLogFilePath();

// Opens the log file for the modes that write one (truncating it) and installs
// the message handler the log mode asks for. Called once, after the command
// line is parsed and before the program logs anything of its own.
void setupLogging(const StartOptions &options);

// The log file that setupLogging() opened and the program is logging to (the
// stored path, or the default one it fell back to); empty when nothing is
// logged to a file. The stored path may name another file by now.
QString activeLogFilePath();

#endif // LOGSETUP_H
