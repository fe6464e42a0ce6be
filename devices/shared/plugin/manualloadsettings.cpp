/*
 * Keeps the raw texts of the design step, alternator and LIN configuration, so that refusals can
 * quote them as given, together with the numbers used for indexing. refusal checks those numbers
 * against what the device offers before a load uses them.
 */
#include "plugin/manualloadsettings.h"

#include <interfaces/manualloadkeys.h>

ManualLoadSettings::ManualLoadSettings(const QMap<QString, QString> &settings,
                                       const QString &alternatorKey,
                                       const QString &configurationKey)
    : stepText(settings.value(QString::fromLatin1(ManualLoadKeys::version)))
    , alternatorText(settings.value(alternatorKey))
    , configurationText(settings.value(configurationKey))
{
    step = stepText.toUInt();
    // The alternator keeps its default of 1 only when its text is empty; "x" gives 0, which
    // refusal then rejects.
    if (!alternatorText.isEmpty())
        alternator = alternatorText.toUInt();
}

// The identifier lists and the design steps hold one entry each: anything
// beyond them would select identifiers or descriptions that do not exist.
std::optional<ManualLoadSettings::Refusal>
ManualLoadSettings::refusal(int alternatorCount, int devstepCount,
                            const QStringList &configurations) const
{
    // With two alternators, "3" is refused here, and so is "0" or any text that is not a number.
    if (alternator < 1 || alternator > unsigned(alternatorCount))
        return Refusal {"Alternator number %1 is not available.", alternatorText};
    if (!configurationText.isEmpty() && !configurations.contains(configurationText))
        return Refusal {"LIN configuration %1 is not available.", configurationText};
    if (step >= unsigned(devstepCount))
        return Refusal {"Design step %1 is not available.", stepText};
    return std::nullopt;
}
