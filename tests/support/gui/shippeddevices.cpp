/*
 * Finds shipped device plug-ins among the files the plug-in manager loaded, by their bare plug-in
 * name, and loads a device by hand with fixed values.
 */
#include "shippeddevices.h"

#include "host/pluginmanager.h"
#include "interfaces/idevice.h"
#include "interfaces/manualloadkeys.h"

namespace ShippedDevices {

bool isFileOf(const QString &path, const QString &pluginFile)
{
    // Example: "/opt/x/libpluginKVR2730.so" matches "pluginKVR2730"; the leading slash keeps
    // "libxpluginKVR2730.so" from matching.
    return path.endsWith(QStringLiteral("/lib%1.so").arg(pluginFile));
}

QString fileOf(const QString &pluginFile)
{
    for (const QString &path : PluginManager::instance()->get_device_files()) {
        if (isFileOf(path, pluginFile))
            return path;
    }
    // qFatal ends the process; the return only satisfies the compiler.
    qFatal("the plug-in manager loaded no %s", qPrintable(pluginFile));
    return QString();
}

IDevice *deviceOf(const QString &pluginFile)
{
    return PluginManager::instance()->get_device(fileOf(pluginFile));
}

void loadByHand(IDevice &device)
{
    // value(0) gives an empty string when the device lists no LIN configuration.
    const QStringList configurations = device.get_device_map_settings().value(ManualLoadKeys::linConfiguration);
    device.load_manually({{ManualLoadKeys::version, QStringLiteral("0")},
                          {ManualLoadKeys::alternatorNumber, QStringLiteral("1")},
                          {ManualLoadKeys::linConfiguration, configurations.value(0)}});
}

} // namespace ShippedDevices
