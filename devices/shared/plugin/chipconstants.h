#ifndef CHIPCONSTANTS_H
#define CHIPCONSTANTS_H

#include "protocol/eeprom_settings_t.h"
#include "protocol/eepromaccess.h"
#include "protocol/linchecksum.h"
#include "protocol/rowbit.h"

#include <interfaces/ieeprom.h>

#include <QStringList>
#include <QVector>

#include <cstdint>
#include <memory>
#include <optional>

class ICommunication;
class IDevice;

// How a chosen LIN configuration is kept.
enum class LinConfigKind {
    Lettered,          // an index, 0 for "A" and 1 for "B": the chip's CFG bit
    Named              // the configuration's name as offered, e.g. "VDAA"
};

// How automatic loading settles the LIN configuration.
enum class ConfigurationSource {
    Detected,          // asks the chip on each alternator's identifiers in turn
    Fixed              // takes alternator 1 and the first configuration, no chip traffic
};

// The protected identifiers one alternator's regulator listens and answers on.
struct AlternatorIds {
    uint8_t rx;        // the master publishes its data (commands) on it
    uint8_t tx;        // its header fetches the chip's answer
    uint8_t nad = 0;   // node address of its diagnostic frames; 0 for chips without
};

// The debug-log labels of loading, which differ between the chips' histories.
struct LoadLogNames {
    const char *detectedVariant = "lin_variant: ";           // the variant bit a detection read
    const char *detection = "get_lin_config: ";              // one alternator's detection result
    const char *chosenVariant = "eeprom_settings.lin_variant:";  // the variant of a manual load
};

// Creates the chip's EEPROM access object from a copy of the settings.
using EepromFactory = std::shared_ptr<IEEPROM> (*)(const eeprom_settings_t &settings,
                                                   ICommunication *profile, IDevice *plugin);

template <class Eeprom>
std::shared_ptr<IEEPROM> makeEeprom(const eeprom_settings_t &settings, ICommunication *profile,
                                    IDevice *plugin)
{
    return std::make_shared<Eeprom>(settings, profile, plugin);
}

// Everything that tells one regulator chip from another. The shared device code
// reads these instead of asking which chip it serves. The chip's names, long
// name, description and device code are not here: they come from the plug-in's
// metadata file. When adding a chip, also add its metadata and resources
// (devices/README.md).
struct ChipConstants {
    const char *fileName;                // own plug-in file, without folder or suffix
    const char *designStep;              // the chip's only design step
    QVector<AlternatorIds> alternators;  // index 0 is alternator 1
    QStringList linConfigurations;       // offered for manual loading, in this order
    LinConfigKind linConfigKind;
    ChecksumModel checksum;              // of the frames passed through
    int rowBytes;                        // bytes per EEPROM row
    EepromAccess access;

    EepromFactory createEeprom = nullptr;    // none: loads leave the device without EEPROM access
    ConfigurationSource configuration = ConfigurationSource::Detected;
    std::optional<RowBit> variantBit {};     // LIN variant (0 "A", 1 "B") a detection reads
    RowBit lockBit {0, 0};                   // the NVM lock bit a detection reads
    bool lowVoltageStopsDetection = false;   // a too-low voltage fails the load at once
    LoadLogNames logNames {};
};

#endif // CHIPCONSTANTS_H
