/*
 * Picks start folders for file dialogs: the first documents location when mkpath succeeds (it also
 * succeeds for an existing folder), otherwise home.
 */
#include "services/defaultdocumentspath.h"

#include <QDir>
#include <QStandardPaths>

QString defaultDocumentsPath()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    if (!locations.isEmpty() && QDir().mkpath(locations.constFirst()))
        return locations.constFirst();
    return QDir::homePath();
}

QString defaultFilePath(const QString &name)
{
#ifdef Q_OS_WIN
    // On Windows the proposed path ignores defaultDocumentsPath() entirely.
    return QStringLiteral("C:/UserData/") + name;
#else
    return defaultDocumentsPath() + QLatin1Char('/') + name;
#endif
}
