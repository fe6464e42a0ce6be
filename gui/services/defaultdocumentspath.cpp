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
