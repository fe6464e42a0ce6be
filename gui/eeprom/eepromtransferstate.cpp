#include "eeprom/eepromtransferstate.h"

#include <utility>

EepromTransferState::EepromTransferState(QObject *parent)
    : QObject(parent)
{
}

void EepromTransferState::whenIdle(const std::function<void()> &action)
{
    if (running)
        waiting.append(action);
    else
        action();
}

void EepromTransferState::begin()
{
    running = true;
    emit started();
}

// Work that starts another transfer makes the rest wait for that one's end.
void EepromTransferState::endHandled()
{
    running = false;
    const QList<std::function<void()>> due = std::exchange(waiting, {});
    for (const std::function<void()> &action : due)
        whenIdle(action);
    emit handled();
}
