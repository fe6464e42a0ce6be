#ifndef CHIPCASE_H
#define CHIPCASE_H

#include <QString>

// One shipped device plug-in and the emulator's model of its chip, with what
// the host sees differently from one chip to another.
struct ChipCase {
    QString plugin;                 // plug-in file name without prefix or suffix
    QString chip;                   // the emulator's --chip name
    int rowBits;                    // bits an EEPROM row of the chip keeps
    bool detects;                   // automatic loading asks the chip; else alternator 1, fixed
    bool wholeRows;                 // rows are read whole: progress counts a row's entries
    bool reportsLowVoltageAtEntry;  // eepromLowVoltage; else the chip just refuses entry
    // What a write that meets a too-low programming voltage says (with verify).
    QString lowVoltageWhileProgramming;
    // What a write of row 1 says when the chip never finishes programming.
    QString neverReady;
};

ChipCase kvr2730Case();
ChipCase kvr2745Case();
ChipCase kvr2745_2Case();
ChipCase kvr2760Case();

#endif // CHIPCASE_H
