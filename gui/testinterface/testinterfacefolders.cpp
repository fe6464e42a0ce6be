/*
 * Builds the default save path of a page file; on Windows it is under C:/UserData/.
 */
#include "testinterface/testinterfacefolders.h"

#include "services/defaultdocumentspath.h"

QString TestInterfaceFolders::defaultFile(const QString &name)
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/UserData/") + name;
#else
    return defaultDocumentsPath() + QLatin1Char('/') + name;
#endif
}
