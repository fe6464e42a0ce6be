#include "sweptchip.h"

#include <pluginKVR2730/kvr2730_constants.h>
#include <pluginKVR2745_2/kvr2745_2_constants.h>
#include <pluginKVR2760/kvr2760_constants.h>

#include <QList>

namespace {

// The chip's own EEPROM access class; only its waits are not spent but
// counted on the clock.
template <class Eeprom>
class ClockedEeprom : public Eeprom
{
public:
    using Eeprom::Eeprom;

    void wait_ms(int milliseconds) override { SweptChip::clock().advance(milliseconds); }
};

// The class must be the one the plug-in itself creates.
template <class Eeprom>
ChipConstants clocked(ChipConstants constants)
{
    if (constants.createEeprom != &makeEeprom<Eeprom>)
        qFatal("%s creates another EEPROM access class than the sweep's table says", constants.fileName);
    constants.createEeprom = makeEeprom<ClockedEeprom<Eeprom>>;
    return constants;
}

} // namespace

const SweptChip *SweptChip::byPlugin(const QString &plugin)
{
    static const QList<SweptChip> table {
        {QStringLiteral("pluginKVR2730"), clocked<EepromKvr2730>(kvr2730Constants())},
        {QStringLiteral("pluginKVR2760"), clocked<EepromKvr2760>(kvr2760Constants())},
        {QStringLiteral("pluginKVR2745_2"), clocked<EepromKVR2745_2>(kvr2745_2Constants())},
    };
    for (const SweptChip &chip : table) {
        if (chip.plugin == plugin)
            return &chip;
    }
    return nullptr;
}

VirtualClock &SweptChip::clock()
{
    static VirtualClock clock;
    return clock;
}
