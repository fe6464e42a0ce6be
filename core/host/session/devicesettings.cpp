/*
 * Builds the key-value choices handed to a device plug-in for manual loading, and checks the start
 * options against the values a device offers, turning each unmet option into one readable line.
 * Keys pass through translate() under the DeviceSettings context; with no translation installed,
 * translate() returns the key unchanged.
 */
#include "host/session/devicesettings.h"

#include "interfaces/manualloadkeys.h"
#include "interfaces/startoptions.h"

#include <QCoreApplication>

namespace {

// The names under which the device plug-ins offer and read their settings.
QString translated(const char *key)
{
    return QCoreApplication::translate("DeviceSettings", key);
}

QString mismatch(const QString &deviceName, const QString &setting, const QString &value,
                 const QStringList &choices)
{
    return QStringLiteral("%1 has no %2 \"%3\" (choose one of: %4)")
        .arg(deviceName, setting, value, choices.join(QStringLiteral(", ")));
}

} // namespace

namespace DeviceSettings {

QMap<QString, QString> withDesignStep(int stepIndex, QMap<QString, QString> choices)
{
    // The version key stays untranslated and carries the step index as text, so step 3 becomes
    // "3"; it replaces any version entry already in the map.
    choices.insert(QString::fromLatin1(ManualLoadKeys::version), QString::number(stepIndex));
    return choices;
}

QMap<QString, QString> manualLoading(int stepIndex, const StartOptions &options)
{
    return withDesignStep(stepIndex,
                          {{translated(ManualLoadKeys::alternatorNumber),
                            QString::number(options.alternatorNumber)},
                           {translated(ManualLoadKeys::linConfiguration), options.linConfig},
                           {translated(ManualLoadKeys::checksum), options.linVersion}});
}

QStringList mismatches(const QString &deviceName, const QMap<QString, QStringList> &offered,
                       const StartOptions &options)
{
    const QString alternatorKey = translated(ManualLoadKeys::alternatorNumber);
    const QString configurationKey = translated(ManualLoadKeys::linConfiguration);
    QStringList lines;
    const QString alternator = QString::number(options.alternatorNumber);
    // A key the device does not offer yields an empty list, so the option is reported with nothing
    // to choose from; alternator 2 against offered 1 and 3 lists "1, 3".
    if (!offered.value(alternatorKey).contains(alternator))
        lines << mismatch(deviceName, alternatorKey, alternator, offered.value(alternatorKey));
    // The LIN configuration is checked only when one was given; the checksum option is never
    // checked.
    if (!options.linConfig.isEmpty() && !offered.value(configurationKey).contains(options.linConfig))
        lines << mismatch(deviceName, configurationKey, options.linConfig, offered.value(configurationKey));
    return lines;
}

} // namespace DeviceSettings
