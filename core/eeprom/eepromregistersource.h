#ifndef EEPROMREGISTERSOURCE_H
#define EEPROMREGISTERSOURCE_H

#include "eeprom/eeprom_cell_t.h"
#include "templates/template_expander.h"

// Template codes of an EEPROM register row (one byte of a row):
// 266 row key, 267 byte key, 268 the byte's value.
class EepromRegisterSource : public TemplateSource
{
public:
    EepromRegisterSource(quint8 row_key, quint8 byte_key, const EEPROM_CELL_t &cell);
    QVariant value(int code) override;

private:
    quint8 row_key;
    quint8 byte_key;
    const EEPROM_CELL_t &cell;
};

#endif // EEPROMREGISTERSOURCE_H
