/*
 * Reads and writes the remembered dialog folder in QSettings under the Paths group. start() falls
 * back to the default documents folder without writing anything, and remember() stores the folder
 * of an existing file.
 */
#include "services/lastfolder.h"

#include "interfaces/settings_keys.h"
#include "services/defaultdocumentspath.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace LastFolder {

QString start()
{
    QSettings settings;
    settings.beginGroup(SettingsKeys::Paths::group);
    const QString stored = settings.value(SettingsKeys::Paths::lastFilepath).toString();
    // An empty or vanished stored folder is treated alike.
    const bool usable = !stored.isEmpty() && QDir(stored).exists();
    return QDir(usable ? stored : defaultDocumentsPath()).absolutePath();
}

void remember(const QString &filePath)
{
    const QFileInfo file(filePath);
    if (!file.exists())
        return;
    QSettings settings;
    settings.beginGroup(SettingsKeys::Paths::group);
    settings.setValue(SettingsKeys::Paths::lastFilepath, file.absolutePath());
}

} // namespace LastFolder
