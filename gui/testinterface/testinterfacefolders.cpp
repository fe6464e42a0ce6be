#include "testinterface/testinterfacefolders.h"

#include <QDir>
#include <QStandardPaths>

QString TestInterfaceFolders::documents()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return folder;
}

QString TestInterfaceFolders::defaultFile(const QString &name)
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/UserData/") + name;
#else
    const QString folder = documents();
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
#endif
}
