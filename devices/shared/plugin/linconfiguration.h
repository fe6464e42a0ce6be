#ifndef LINCONFIGURATION_H
#define LINCONFIGURATION_H

#include "plugin/chipconstants.h"
#include "protocol/eeprom_settings_t.h"

#include <interfaces/ieeprom.h>

#include <QString>

#include <cstdint>

// The LIN configuration a load settles on, as the plug-in's settings record
// keeps it: the LIN variant, the alternator whose frames the chip answers on,
// and the NVM lock bit as the chip last showed it.
class LinConfiguration
{
public:
    LinConfiguration(const ChipConstants &chip, eeprom_settings_t &settings);

    // Lettered configurations keep the letter's distance from "A" (a character
    // outside Latin-1 counts as code 0); named ones keep the name as chosen.
    void choose(const QString &configuration);
    // The configuration's name, as the frame descriptions are named after it.
    QString name() const;

    // Points the access object at the alternator's frames, and at its node
    // address where the chip has one.
    void useAlternator(IEEPROM &access, uint8_t alternator);

    // Reads the variant bit (where the chip keeps one) and the lock bit from
    // the chip in test mode; each is kept only when the chip answered.
    bool readFromChip(IEEPROM &access, long &err);

    // The debug lines of a manual load.
    void logChosen() const;

private:
    const ChipConstants &chip;
    eeprom_settings_t &settings;
};

#endif // LINCONFIGURATION_H
