/*
 * Reads and writes the LIN part of the settings record through a reference, so every change lands
 * in the caller's eeprom_settings_t. The chip constants decide whether configurations are lettered
 * or named, and where the variant and lock bits live. A load chooses a configuration, may read the
 * bits from the chip, and then points the EEPROM access at one alternator's frame identifiers.
 */
#include "plugin/linconfiguration.h"

#include "transfer/rowaccess.h"

#include <QDebug>

LinConfiguration::LinConfiguration(const ChipConstants &chip, eeprom_settings_t &settings)
    : chip(chip)
    , settings(settings)
{
}

void LinConfiguration::choose(const QString &configuration)
{
    if (chip.linConfigKind == LinConfigKind::Named)
        settings.lin_variant_name = configuration;
    else
        settings.lin_variant = configuration.isEmpty()
            ? 0 : static_cast<uint8_t>((configuration.at(0).toLatin1() & 0xFF) - 'A');
}

QString LinConfiguration::name() const
{
    if (chip.linConfigKind == LinConfigKind::Named)
        return settings.lin_variant_name;
    // This reverses choose for lettered configurations: variant 1 gives "B".
    return QString(QChar('A' + settings.lin_variant));
}

void LinConfiguration::useAlternator(IEEPROM &access, uint8_t alternator)
{
    // The node address comes from the chip's alternator table and is stored before set_frame_ids,
    // which receives it. at() needs the index to lie within that table and within both identifier
    // lists.
    settings.nad = chip.alternators.at(alternator).nad;
    access.set_frame_ids(settings.rx_ids.at(alternator), settings.tx_ids.at(alternator), 0,
                         settings.nad);
}

bool LinConfiguration::readFromChip(IEEPROM &access, long &err)
{
    const RowAccess &rows = RowAccess::of(chip.access);
    if (chip.variantBit) {
        // err is checked as well as the result, so a failing exchange leaves the stored variant as
        // it was.
        const std::optional<bool> variant = rows.readBit(access, *chip.variantBit, err);
        if (!variant || err != 0)
            return false;
        settings.lin_variant = *variant ? 1 : 0;
        qDebug() << chip.logNames.detectedVariant << int(settings.lin_variant);
    }
    const std::optional<bool> locked = rows.readBit(access, chip.lockBit, err);
    if (!locked || err != 0)
        return false;
    settings.nvm_locked = *locked ? 1 : 0;
    qDebug() << "nvm_locked: " << *locked;
    return true;
}

void LinConfiguration::logChosen() const
{
    const uint8_t alternator = settings.used_alternator;
    qDebug() << "eeprom_settings.used_devstep:" << int(settings.used_devstep);
    qDebug() << "eeprom_settings.used_alternator:" << int(alternator);
    if (chip.linConfigKind == LinConfigKind::Named)
        qDebug() << chip.logNames.chosenVariant << settings.lin_variant_name;
    else
        qDebug() << chip.logNames.chosenVariant << int(settings.lin_variant);
    qDebug() << "Using RX Id:" << int(settings.rx_ids.at(alternator))
             << ", TX Id:" << int(settings.tx_ids.at(alternator));
}
