#include "lintimingsettings.h"

#include "settings_keys.h"

#include <QSettings>

#include <algorithm>

namespace Keys = SettingsKeys::Communication;

namespace {

constexpr qlonglong maxBreakWait = 255;   // milliseconds

QVariant communicationValue(const QString &key, const QVariant &fallback)
{
    QSettings settings;
    settings.beginGroup(Keys::group);
    const QVariant value = settings.value(key, fallback);
    settings.endGroup();
    return value;
}

// The break waits are one byte wide; larger stored values (the settings dialog
// allows up to 65000) mean the longest wait, not a wrapped-around short one.
unsigned clampedBreakWait(const QString &prefix, unsigned baud, int fallback)
{
    const qlonglong stored = communicationValue(Keys::timingKey(prefix, baud), fallback).toLongLong();
    return static_cast<unsigned>(std::clamp<qlonglong>(stored, 0, maxBreakWait));
}

} // namespace

int LinTimingSettings::breakMode()
{
    return communicationValue(Keys::synchbreak, Keys::defaultSynchbreak).toInt() & 0xFF;
}

unsigned LinTimingSettings::tpresynch(unsigned baud)
{
    return clampedBreakWait(Keys::tpresynchPrefix, baud, Keys::defaultTpresynch);
}

unsigned LinTimingSettings::tsynchwait(unsigned baud)
{
    return clampedBreakWait(Keys::tsynchwaitPrefix, baud, Keys::defaultTsynchwait);
}

unsigned LinTimingSettings::tpresend(unsigned baud)
{
    return communicationValue(Keys::timingKey(Keys::tpresendPrefix, baud), Keys::defaultTpresend).toUInt();
}

unsigned LinTimingSettings::treceive(unsigned baud)
{
    return communicationValue(Keys::timingKey(Keys::treceivePrefix, baud), Keys::defaultTreceive).toUInt();
}

void LinTimingSettings::storeClampedBreakWaits(unsigned baud)
{
    const unsigned presynch = tpresynch(baud);
    const unsigned synchwait = tsynchwait(baud);
    QSettings settings;
    settings.beginGroup(Keys::group);
    settings.setValue(Keys::timingKey(Keys::tpresynchPrefix, baud), static_cast<int>(presynch));
    settings.setValue(Keys::timingKey(Keys::tsynchwaitPrefix, baud), static_cast<int>(synchwait));
    settings.endGroup();
}
