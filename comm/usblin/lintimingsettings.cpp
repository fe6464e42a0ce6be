#include "lintimingsettings.h"

#include "interfaces/settings_keys.h"

#include <algorithm>

namespace Keys = SettingsKeys::Communication;

namespace {
constexpr qlonglong maxBreakWait = 255;   // milliseconds
} // namespace

QVariant LinTimingSettings::communicationValue(const QString &key, const QVariant &fallback) const
{
    return settings_.value(Keys::group + QLatin1Char('/') + key, fallback);
}

// The break waits are one byte wide; larger stored values (the settings dialog
// allows up to 65000) mean the longest wait, not a wrapped-around short one.
unsigned LinTimingSettings::clampedBreakWait(const QString &prefix, unsigned baud, int fallback) const
{
    const qlonglong stored = communicationValue(Keys::timingKey(prefix, baud), fallback).toLongLong();
    return static_cast<unsigned>(std::clamp<qlonglong>(stored, 0, maxBreakWait));
}

int LinTimingSettings::breakMode() const
{
    return communicationValue(Keys::synchbreak, Keys::defaultSynchbreak).toInt() & 0xFF;
}

unsigned LinTimingSettings::tpresynch(unsigned baud) const
{
    return clampedBreakWait(Keys::tpresynchPrefix, baud, Keys::defaultTpresynch);
}

unsigned LinTimingSettings::tsynchwait(unsigned baud) const
{
    return clampedBreakWait(Keys::tsynchwaitPrefix, baud, Keys::defaultTsynchwait);
}

unsigned LinTimingSettings::tpresend(unsigned baud) const
{
    return communicationValue(Keys::timingKey(Keys::tpresendPrefix, baud), Keys::defaultTpresend).toUInt();
}

unsigned LinTimingSettings::treceive(unsigned baud) const
{
    return communicationValue(Keys::timingKey(Keys::treceivePrefix, baud), Keys::defaultTreceive).toUInt();
}

// Rewriting a key with the text it already holds changes nothing but costs a
// rewrite of the settings file, synchronised to disk, on every connect.
void LinTimingSettings::storeClamped(const QString &prefix, unsigned baud, int fallback)
{
    const QString key = Keys::group + QLatin1Char('/') + Keys::timingKey(prefix, baud);
    const int clamped = static_cast<int>(clampedBreakWait(prefix, baud, fallback));
    if (settings_.value(key).toString() != QString::number(clamped))
        settings_.setValue(key, clamped);
}

void LinTimingSettings::storeClampedBreakWaits(unsigned baud)
{
    LinTimingSettings timings;
    timings.storeClamped(Keys::tpresynchPrefix, baud, Keys::defaultTpresynch);
    timings.storeClamped(Keys::tsynchwaitPrefix, baud, Keys::defaultTsynchwait);
}
