#ifndef INPROCESSEMULATOR_H
#define INPROCESSEMULATOR_H

#include "virtualclock.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

class EmulatorServer;

// The adapter emulator inside the test process: the emulator program's own
// options and server, on a thread of its own, so that the profile's blocking
// adapter calls reach it over its socket as they reach the program. Every
// arm() starts afresh (new line, chip, image and failure rules) on the same
// socket; the chip keeps time by the given clock.
class InProcessEmulator
{
public:
    explicit InProcessEmulator(const VirtualClock &clock);
    ~InProcessEmulator();
    InProcessEmulator(const InProcessEmulator &) = delete;
    InProcessEmulator &operator=(const InProcessEmulator &) = delete;

    QString socketPath() const;
    // Serves with these options, as the program takes them besides --socket;
    // false with the reason in `error`.
    bool arm(const QStringList &options, QString &error);

private:
    QTemporaryDir folder_;
    const VirtualClock &clock_;
    QThread thread_;
    QObject *threadContext_;                 // lives in thread_
    std::unique_ptr<EmulatorServer> server_; // made and destroyed in thread_
};

#endif // INPROCESSEMULATOR_H
