#ifndef EEPROMACCESS_H
#define EEPROMACCESS_H

// How the chip's EEPROM is reached once it is in test mode, and so how its rows
// travel: byte by byte through a selected row, or whole rows at a time.
enum class EepromAccess {
    TestRegisters,     // LINSPI command frames on the alternator's own RX/TX identifiers; bytes
    DiagnosticFrames   // LINSPI commands inside master request / slave response frames; whole rows
};

#endif // EEPROMACCESS_H
