#ifndef ROWBIT_H
#define ROWBIT_H

// One bit of an EEPROM row, counted from bit 0 of byte 0.
struct RowBit {
    int row;
    int bit;
};

#endif // ROWBIT_H
