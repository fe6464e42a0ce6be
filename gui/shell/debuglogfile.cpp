#include "shell/debuglogfile.h"

#include "host/logsetup.h"
#include "interfaces/settings_keys.h"

#include <QSettings>

namespace DebugLogFile {

// The stored path may have been changed or reset since start-up; it names
// the file of the next run, not necessarily this one's.
QString path()
{
    const QString active = activeLogFilePath();
    if (!active.isEmpty())
        return active;
    namespace Log = SettingsKeys::Log;
    QSettings settings;
    settings.beginGroup(Log::group);
    return settings.value(Log::debuglogFilepath, defaultLogFilePath()).toString();
}

} // namespace DebugLogFile
