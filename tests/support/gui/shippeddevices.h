#ifndef SHIPPEDDEVICES_H
#define SHIPPEDDEVICES_H

#include <QString>

class IDevice;

// The devices of the shipped plug-in files as the plug-in manager loaded
// them; a plug-in file is named without folder, prefix or suffix
// ("pluginKVR2730" for ".../libpluginKVR2730.so").
namespace ShippedDevices {

// Whether `path` is that plug-in's file.
bool isFileOf(const QString &path, const QString &pluginFile);
// The path the plug-in manager loaded the plug-in from, and its device; the
// test stops when the manager loaded no such file.
QString fileOf(const QString &pluginFile);
IDevice *deviceOf(const QString &pluginFile);
// Loads the device by hand on alternator 1 with its first LIN configuration;
// no frame goes on the bus for it.
void loadByHand(IDevice &device);

} // namespace ShippedDevices

#endif // SHIPPEDDEVICES_H
