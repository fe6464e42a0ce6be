/*
 * Declares the template source that exposes a group's name and number by code.
 */
#ifndef EEPROMGROUPSOURCE_H
#define EEPROMGROUPSOURCE_H

#include "eeprom/eeprom_group_t.h"
#include "templates/template_expander.h"

// The group behind an EEPROM group row.
class EepromGroupSource : public TemplateSource
{
public:
    enum GroupCode { NameCode = 256, NumberCode = 257 };

    explicit EepromGroupSource(const EEPROM_GROUP_t &group);
    QVariant value(int code) override;

private:
    // Held by reference, so the group must outlive the source.
    const EEPROM_GROUP_t &group;
};

#endif // EEPROMGROUPSOURCE_H
