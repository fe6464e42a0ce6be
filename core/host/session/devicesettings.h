#ifndef DEVICESETTINGS_H
#define DEVICESETTINGS_H

#include <QMap>
#include <QString>
#include <QStringList>

struct StartOptions;

// The settings map a device's manual loading takes (keys in
// interfaces/manualloadkeys.h), and the check of a console run's choices
// against what the device offers (its get_device_map_settings()).
namespace DeviceSettings {

// The chosen value per setting, with the design-step index in decimal added
// under "version".
QMap<QString, QString> withDesignStep(int stepIndex, QMap<QString, QString> choices);

// The map of a console run: "Alternator number", "LIN configuration" and
// "Checksum" from the options (empty options stay empty), and "version".
QMap<QString, QString> manualLoading(int stepIndex, const StartOptions &options);

// One line per choice that the device does not offer, naming the setting,
// the device and its values; empty when everything fits. An omitted LIN
// configuration fits (the device then takes its first one).
QStringList mismatches(const QString &deviceName, const QMap<QString, QStringList> &offered,
                       const StartOptions &options);

} // namespace DeviceSettings

#endif // DEVICESETTINGS_H
