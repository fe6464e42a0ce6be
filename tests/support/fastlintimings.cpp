/*
 * Writes 0 to each of the four timing keys at every given rate in the communication group, then
 * syncs so a process reading the store sees them.
 */
#include "fastlintimings.h"

#include <interfaces/settings_keys.h>

#include <QSettings>

namespace Keys = SettingsKeys::Communication;

void storeFastLinTimings(const QList<unsigned> &baudRates)
{
    QSettings settings;
    settings.beginGroup(Keys::group);
    for (unsigned baud : baudRates) {
        for (const QString &prefix : {Keys::tpresynchPrefix, Keys::tsynchwaitPrefix, Keys::tpresendPrefix,
                                      Keys::treceivePrefix})
            settings.setValue(Keys::timingKey(prefix, baud), 0);
    }
    settings.endGroup();
    settings.sync();
}
