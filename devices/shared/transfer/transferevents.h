#ifndef TRANSFEREVENTS_H
#define TRANSFEREVENTS_H

#include <QString>

#include <functional>

// What a transfer tells its device plug-in, which turns each into a signal.
// Called on the transfer's own thread, directly.
struct TransferEvents {
    std::function<void(int max, int cur)> progress;   // the minimum is always 0
    std::function<void()> entryFailed;                 // the chip refused test mode
    std::function<void()> lowVoltage;                  // test mode refused for a too-low voltage
    std::function<void(const QString &text)> error;   // a text for the user
};

#endif // TRANSFEREVENTS_H
