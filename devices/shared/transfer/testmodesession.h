#ifndef TESTMODESESSION_H
#define TESTMODESESSION_H

#include <interfaces/ieeprom.h>

#include <QElapsedTimer>

#include <functional>

// The chip's test (programming) mode for the length of one transfer or
// detection. The chip falls out of test mode after a while, so a long
// transfer enters it again once the renewal interval has passed; the
// transfer asks before it selects a row, so a renewal never loses a row.
class TestModeSession
{
public:
    using Clock = std::function<qint64()>;        // monotonic milliseconds

    static constexpr int entryAttempts = 3;
    static constexpr qint64 renewalIntervalMs = 7000;

    // Without a clock the session keeps time with a monotonic timer of its own.
    explicit TestModeSession(IEEPROM &eeprom, Clock clock = {});

    // Up to three attempts one right after the other, with a warning after
    // each failed one but the last. Code and err are those of the last attempt.
    bool enter(EEPROM::error_code &code, long &err);

    // Enters test mode again (leaving it first when asked) when more than the
    // renewal interval has passed since the last entry. Its outcome is not
    // examined: the next step on the chip shows whether it worked.
    void renewIfDue(bool leaveFirst, EEPROM::error_code &code, long &err);

    void leave(EEPROM::error_code &code, long &err);

private:
    qint64 now() const;

    IEEPROM &eeprom;
    Clock clock;
    QElapsedTimer timer;
    qint64 enteredAt = 0;
};

#endif // TESTMODESESSION_H
