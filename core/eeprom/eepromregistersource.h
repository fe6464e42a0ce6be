#ifndef EEPROMREGISTERSOURCE_H
#define EEPROMREGISTERSOURCE_H

#include "eeprom/eeprom_cell_t.h"
#include "templates/template_expander.h"

// The byte behind an EEPROM register row (one byte of a row).
class EepromRegisterSource : public TemplateSource
{
public:
    enum RegisterCode { RowKeyCode = 266, ByteKeyCode = 267, ByteValueCode = 268 };

    EepromRegisterSource(quint8 row_key, quint8 byte_key, const EEPROM_CELL_t &cell);
    QVariant value(int code) override;

private:
    quint8 row_key;
    quint8 byte_key;
    const EEPROM_CELL_t &cell;
};

#endif // EEPROMREGISTERSOURCE_H
