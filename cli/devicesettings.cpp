/*
 * Builds the settings map that a device's manual loading receives, and checks the command line's
 * choices against the ones the device offers. Both use the same key functions, so the key written
 * and the key checked are always the same text.
 */
#include "devicesettings.h"

#include "interfaces/startoptions.h"

#include <QCoreApplication>

namespace {

// The names under which the device plug-ins offer and read their settings.
QString alternatorKey()
{
    return QCoreApplication::translate("CommandLineMode", "Alternator number");
}

QString linConfigKey()
{
    return QCoreApplication::translate("CommandLineMode", "LIN configuration");
}

QString checksumKey()
{
    return QCoreApplication::translate("CommandLineMode", "Checksum");
}

// E.g. device "Dev", setting "Alternator number", value "3" and choices {"1", "2"} give: Dev has
// no Alternator number "3" (choose one of: 1, 2).
QString mismatch(const QString &deviceName, const QString &setting, const QString &value,
                 const QStringList &choices)
{
    return QStringLiteral("%1 has no %2 \"%3\" (choose one of: %4)")
        .arg(deviceName, setting, value, choices.join(QStringLiteral(", ")));
}

} // namespace

namespace DeviceSettings {

QMap<QString, QString> manualLoading(int stepIndex, const StartOptions &options)
{
    return {{QStringLiteral("version"), QString::number(stepIndex)},
            {alternatorKey(), QString::number(options.alternatorNumber)},
            {linConfigKey(), options.linConfig},
            {checksumKey(), options.linVersion}};
}

QStringList mismatches(const QString &deviceName, const QMap<QString, QStringList> &offered,
                       const StartOptions &options)
{
    QStringList lines;
    const QString alternator = QString::number(options.alternatorNumber);
    // Always checked: a device that offers no alternator key gives an empty list, so any number
    // fails the check.
    if (!offered.value(alternatorKey()).contains(alternator))
        lines << mismatch(deviceName, alternatorKey(), alternator, offered.value(alternatorKey()));
    if (!options.linConfig.isEmpty() && !offered.value(linConfigKey()).contains(options.linConfig))
        lines << mismatch(deviceName, linConfigKey(), options.linConfig, offered.value(linConfigKey()));
    return lines;
}

} // namespace DeviceSettings
