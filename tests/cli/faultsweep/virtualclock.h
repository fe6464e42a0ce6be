#ifndef VIRTUALCLOCK_H
#define VIRTUALCLOCK_H

#include <QtGlobal>

#include <atomic>

// Time that passes only when someone waits: the profile's and the chip
// protocol's waits move it on, and the emulated chip reads it. A run then
// spends no wall time in its waits and sees the same timing every time.
class VirtualClock
{
public:
    qint64 now() const { return now_.load(); }
    void advance(int milliseconds) { now_ += milliseconds; }

private:
    std::atomic<qint64> now_ {0};
};

#endif // VIRTUALCLOCK_H
