/*
 * Gives the process its plug-in search path and the names and version that the settings store and
 * the standard data folders are keyed by.
 */
#include "host/applicationidentity.h"

#include "host/buildconstants.h"
#include "host/productversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

void applyApplicationIdentity()
{
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QDir::separator()
                                     + QStringLiteral("plugins"));
    QCoreApplication::setApplicationName(QStringLiteral("Voltaris"));
    // Both build strings are plain char arrays, converted as Latin-1.
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProductVersion::number));
    QCoreApplication::setOrganizationName(QStringLiteral("Halvane Technologies AG"));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(BuildConstants::organisationDomain));
}
