/*
 * Builds the EEPROM access object that loading a named chip would create, so the tests exercise
 * the plug-ins' own chip classes. settingsOf fills the identifier lists and the alternator index.
 * make creates the chip class, wrapped in RecordedWaits when the caller asks for a wait log.
 * create picks the class by name and treats every unrecognised name as KVR2745_2. checksumOf tells
 * the scripted profile which checksum the chip's answers carry.
 */
#include "chipfactory.h"

#include <chips/eepromkvr2730.h>
#include <chips/eepromkvr2745.h>
#include <chips/eepromkvr2745_2.h>
#include <chips/eepromkvr2760.h>

namespace {

// The plug-ins' identifier lists: KVR2745 alone differs at alternator 1.
eeprom_settings_t settingsOf(const QString &chip, int alternator)
{
    // Index 0 of each list serves alternator 0; only KVR2745 has its own values there, and index 1
    // is the same for every chip.
    eeprom_settings_t settings;
    if (chip == QLatin1String("KVR2745")) {
        settings.rx_ids = {0x20, 0x6A};
        settings.tx_ids = {0xD8, 0xD6};
    } else {
        settings.rx_ids = {0xE9, 0x6A};
        settings.tx_ids = {0x55, 0xD6};
    }
    settings.used_alternator = static_cast<uint8_t>(alternator);
    return settings;
}

template <class Eeprom>
std::unique_ptr<IEEPROM> make(const eeprom_settings_t &settings, ICommunication *profile,
                              WaitLog **waits)
{
    // *waits points at the WaitLog base of the returned object, so it stays valid only as long as
    // the caller keeps that object.
    if (!waits)
        return std::make_unique<Eeprom>(settings, profile, nullptr);
    auto eeprom = std::make_unique<RecordedWaits<Eeprom>>(settings, profile, nullptr);
    *waits = eeprom.get();
    return eeprom;
}

} // namespace

std::unique_ptr<IEEPROM> ChipFactory::create(const QString &chip, int alternator,
                                             ICommunication *profile, WaitLog **waits)
{
    const eeprom_settings_t settings = settingsOf(chip, alternator);
    if (chip == QLatin1String("KVR2730"))
        return make<EepromKvr2730>(settings, profile, waits);
    if (chip == QLatin1String("KVR2745"))
        return make<EepromKvr2745>(settings, profile, waits);
    if (chip == QLatin1String("KVR2760"))
        return make<EepromKvr2760>(settings, profile, waits);
    // Any name other than the three above reaches this line. set_frame_ids gets this alternator's
    // RX and TX identifiers and the node address: 0x46 for index 0, 0x47 for any other index.
    std::unique_ptr<IEEPROM> eeprom = make<EepromKVR2745_2>(settings, profile, waits);
    eeprom->set_frame_ids(settings.rx_ids.at(alternator), settings.tx_ids.at(alternator), 0,
                          alternator == 0 ? 0x46 : 0x47);
    return eeprom;
}

ChecksumModel ChipFactory::checksumOf(const QString &chip)
{
    return chip == QLatin1String("KVR2760") ? ChecksumModel::Enhanced : ChecksumModel::Classic;
}
