#ifndef EEPROM_SETTINGS_T_H
#define EEPROM_SETTINGS_T_H

#include <QList>
#include <QString>

#include <cstdint>

// The LIN configuration a device load settled on. Every EEPROM access object
// takes its own copy when it is created.
struct eeprom_settings_t {
    QList<uint8_t> rx_ids;        // protected identifier of the RX frame, per alternator
    QList<uint8_t> tx_ids;        // protected identifier of the TX frame, per alternator
    uint8_t used_alternator = 0;  // 0-based alternator index
    uint8_t used_devstep = 0;     // index into IDevice::devstep
    uint8_t nvm_locked = 0;       // the chip's EEPROM lock bit as last read
    uint8_t lin_variant = 0;      // lettered configurations: 0 for "A", 1 for "B"
    QString lin_variant_name;     // named configurations, e.g. "VDAA"
    uint8_t nad = 0;              // node address of diagnostic frames; 0 until a load sets it
};

#endif // EEPROM_SETTINGS_T_H
