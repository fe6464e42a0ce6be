#ifndef SWEPTCHIP_H
#define SWEPTCHIP_H

#include "virtualclock.h"

#include <plugin/chipconstants.h>

#include <QString>

// A chip the sweep runs against: the constants its plug-in is built from, but
// with an EEPROM access object whose waits go by the sweep's clock instead of
// spinning. When sweeping another chip, add it to the table in sweptchip.cpp.
struct SweptChip {
    QString plugin;               // the plug-in's file name, without folder or suffix
    ChipConstants constants;

    // Null for a plug-in the table does not hold.
    static const SweptChip *byPlugin(const QString &plugin);
    // The clock of every run in this process.
    static VirtualClock &clock();
};

#endif // SWEPTCHIP_H
