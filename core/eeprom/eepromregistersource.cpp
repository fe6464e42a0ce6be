/*
 * Answers a register row's codes: the row and byte keys fixed at construction, and the cell's byte
 * read anew at each call.
 */
#include "eeprom/eepromregistersource.h"

EepromRegisterSource::EepromRegisterSource(quint8 row_key, quint8 byte_key, const EEPROM_CELL_t &cell)
    : row_key(row_key), byte_key(byte_key), cell(cell)
{
}

QVariant EepromRegisterSource::value(int code)
{
    switch (code) {
    case RowKeyCode:
        return int(row_key);
    case ByteKeyCode:
        return int(byte_key);
    case ByteValueCode:
        return int(cell.value);
    default:
        return QVariant();
    }
}
