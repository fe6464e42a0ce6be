/*
 * Redirects user-scope native settings into a temporary folder that lives as long as the object,
 * and empties them; the plain constructor first sets the tests' own organisation and application
 * names.
 */
#include "isolatedsettings.h"

#include <QCoreApplication>
#include <QSettings>

IsolatedSettings::IsolatedSettings()
{
    // Set before any QSettings is made, since a default-constructed QSettings takes its location
    // from these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Voltaris Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("usblin"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    // Removes any keys left under these names, so each test starts from none.
    clear();
}

IsolatedSettings::IsolatedSettings(KeepIdentity)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    clear();
}

void IsolatedSettings::clear() const
{
    QSettings settings;
    settings.clear();
    settings.sync();
}
