#ifndef DEBUGLOGFILE_H
#define DEBUGLOGFILE_H

#include <QString>

// The debug log that the issue report attaches and that can be saved.
namespace DebugLogFile {

// The file the program is logging to while it logs to a file. Otherwise the
// stored path (Log/Debuglog_filepath, by default the default log path), which
// may still hold an earlier run's log or name no file at all.
QString path();

} // namespace DebugLogFile

#endif // DEBUGLOGFILE_H
