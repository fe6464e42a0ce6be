/*
 * Keeps the chip in test mode for one transfer. enter tries a few times, renewIfDue enters again
 * once the renewal interval has passed since the last entry, and leave exits. Time comes from the
 * given clock or from the session's own timer.
 */
#include "transfer/testmodesession.h"

#include <QDebug>

TestModeSession::TestModeSession(IEEPROM &eeprom, Clock clock)
    : eeprom(eeprom)
    , clock(std::move(clock))
{
    // The timer starts with the session, so without a clock the times compared in renewIfDue count
    // from construction.
    timer.start();
}

bool TestModeSession::enter(EEPROM::error_code &code, long &err)
{
    for (int attempt = 1; attempt <= entryAttempts; ++attempt) {
        if (eeprom.enter_programming_mode(code, err)) {
            enteredAt = now();
            return true;
        }
        if (attempt < entryAttempts)
            qWarning() << "Restart of TM entry. " << entryAttempts - attempt
                       << " trial(s) for restart left.";
    }
    return false;
}

void TestModeSession::renewIfDue(bool leaveFirst, EEPROM::error_code &code, long &err)
{
    // The interval must be strictly exceeded: after an entry at 1000 ms, a call at 8000 ms does
    // nothing and one at 8001 ms renews.
    if (now() - enteredAt <= renewalIntervalMs)
        return;
    if (leaveFirst)
        eeprom.exit_programming_mode(code, err);
    eeprom.enter_programming_mode(code, err);
    enteredAt = now();
}

void TestModeSession::leave(EEPROM::error_code &code, long &err)
{
    eeprom.exit_programming_mode(code, err);
}

qint64 TestModeSession::now() const
{
    return clock ? clock() : timer.elapsed();
}
