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

#endif // LOGSETUP_H
