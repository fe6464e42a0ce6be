#ifndef EEPROMGROUPSOURCE_H
#define EEPROMGROUPSOURCE_H

#include "eeprom/eeprom_group_t.h"
#include "templates/template_expander.h"

// Template codes of an EEPROM group row: 256 name, 257 number.
class EepromGroupSource : public TemplateSource
{
public:
    explicit EepromGroupSource(const EEPROM_GROUP_t &group);
    QVariant value(int code) override;

private:
    const EEPROM_GROUP_t &group;
};

#endif // EEPROMGROUPSOURCE_H
