#ifndef CHIPUNDERTEST_H
#define CHIPUNDERTEST_H

#include "recordedwaits.h"
#include "scriptedprofile.h"

#include <interfaces/ieeprom.h>

#include <QString>

#include <memory>

// One EEPROM access object of a chip (see ChipFactory) on a scripted
// profile, its waits recorded.
class ChipUnderTest
{
public:
    explicit ChipUnderTest(const QString &chip, int alternator = 0);

    IEEPROM &eeprom() { return *eeprom_; }
    ScriptedProfile &profile() { return profile_; }
    QList<int> waits() const { return waitLog_->waits; }

    // Performs a slot given as text, e.g. "select_address 7", "write_byte 1 0xA5",
    // "wait_ready"; returns the slot's result as text ("true", "0x12", ...).
    QString perform(const QString &action);

    // Slot tables: the columns "action", "answers", "result", "calls", "waits",
    // "code" (-1: not looked at) and "err", and the check of the current row,
    // which performs the row's action on a fresh object of the chip.
    static void addSlotColumns();
    static void checkSlotRow(const QString &chip);

    EEPROM::error_code code = EEPROM::programming_error;
    long err = 0;

private:
    ScriptedProfile profile_;
    WaitLog *waitLog_ = nullptr;        // set by the factory: declared before eeprom_
    std::unique_ptr<IEEPROM> eeprom_;
};

#endif // CHIPUNDERTEST_H
