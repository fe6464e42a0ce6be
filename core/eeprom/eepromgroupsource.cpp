/*
 * Answers the group name and number codes; any other code gives an invalid QVariant.
 */
#include "eeprom/eepromgroupsource.h"

EepromGroupSource::EepromGroupSource(const EEPROM_GROUP_t &group)
    : group(group)
{
}

QVariant EepromGroupSource::value(int code)
{
    switch (code) {
    case NameCode:
        return group.name;
    case NumberCode:
        return int(group.number);
    default:
        return QVariant();
    }
}
