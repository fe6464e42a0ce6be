#ifndef CHIPFAULTS_H
#define CHIPFAULTS_H

// The faults a chip model can be told to show, each switched on by its own
// emulator option. Rows are EEPROM row addresses; -1 means no row.
struct ChipFaults {
    bool refuseEntry = false;              // takes the entry sequence but stays out of test mode
    bool lowVoltageAtEntry = false;        // reports a too-low programming voltage when entered
    bool lowVoltageWhileProgramming = false; // every programming aborts for a too-low voltage
    bool neverReady = false;               // a programming never ends: busy until go-to-sleep
    bool silent = false;                   // answers nothing at all
    int dropAnswers = 0;                   // answers lost on the bus ...
    int dropAfter = 0;                     // ... after this many answers went out
    int wrongReadbackRow = -1;             // this row's content reads back inverted
    int wrongAddressRow = -1;              // the address register reads back another address for this row
    int statusFaultRow = -1;               // loading this row for reading raises the status fault
};

#endif // CHIPFAULTS_H
