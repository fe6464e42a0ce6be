/*
 * Thin helpers over the PluginManager singleton: startup with logging, a reverse lookup from
 * plug-in name to device file, and a device's step names as a list.
 */
#include "host/session/pluginsession.h"

#include "host/pluginmanager.h"
#include "interfaces/idevice.h"

#include <QDebug>
#include <QMap>

#include <algorithm>
#include <iterator>

namespace PluginSession {

void init(const char *logPrefix)
{
    PluginManager *manager = PluginManager::instance();
    manager->init();
    const QByteArray prefix(logPrefix);
    // Printed through constData so qDebug shows the joined prefix unquoted.
    qDebug() << (prefix + "Successfully loaded device plugin:").constData() << manager->get_device_files();
    qDebug() << (prefix + "Successfully loaded communication profiles:").constData()
             << manager->get_communication_files();
}

QString deviceFile(const QString &deviceName)
{
    if (deviceName.isEmpty())
        return QString();
    const QMap<QString, QString> devices = PluginManager::instance()->get_device_map();
    // The map is keyed by file, so this scans values; ascending key order decides which file wins
    // a duplicate name.
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        if (it.value() == deviceName)
            return it.key();
    }
    return QString();
}

QStringList designSteps(const IDevice &device)
{
    // Clamped to the array's ten entries so a larger count cannot read past it.
    const size_t count = std::min<size_t>(device.devstep_count, std::size(device.devstep));
    QStringList steps;
    for (size_t i = 0; i < count; ++i)
        steps << device.devstep[i];
    return steps;
}

} // namespace PluginSession
