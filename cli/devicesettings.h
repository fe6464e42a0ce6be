#ifndef DEVICESETTINGS_H
#define DEVICESETTINGS_H

#include <QMap>
#include <QString>
#include <QStringList>

struct StartOptions;

// The device settings of a console quick run: the map handed to a device's
// manual loading, built from the command line, and the check of those
// choices against what the device offers (its get_device_map_settings()).
namespace DeviceSettings {

// "version" = the design-step index in decimal, "Alternator number",
// "LIN configuration" and "Checksum" from the options; empty options stay empty.
QMap<QString, QString> manualLoading(int stepIndex, const StartOptions &options);

// One line per choice that the device does not offer, naming the setting,
// the device and its values; empty when everything fits. An omitted LIN
// configuration fits (the device then takes its first one).
QStringList mismatches(const QString &deviceName, const QMap<QString, QStringList> &offered,
                       const StartOptions &options);

} // namespace DeviceSettings

#endif // DEVICESETTINGS_H
