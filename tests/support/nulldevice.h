#ifndef NULLDEVICE_H
#define NULLDEVICE_H

#include <interfaces/idevice.h>

// A device that does nothing: every operation returns false or an empty value
// and touches nothing. Test devices derive from it and override what they play.
class NullDevice : public IDevice
{
public:
    void set_communication_profiles(QList<ICommunication *>) override {}
    bool get_communication_profiles(QStringList *, QString) override { return false; }
    bool get_communication_profiles(QString) override { return false; }
    bool load_communication_channel(QStringList *, QString) override { return false; }
    bool load_communication_channel(QString) override { return false; }
    void load_automatically(int8_t) override {}
    void load_manually(QMap<QString, QString>) override {}
    QMap<QString, QStringList> get_device_map_settings() override { return {}; }
    QDomElement read_EEPROM_mapping() override { return {}; }
    QDomElement read_LIN_mapping() override { return {}; }
    bool send_rx_frame(LIN_FRAME_t &) override { return false; }
    bool send_tx_frame(LIN_FRAME_t &) override { return false; }
    uint8_t calculateChecksum(LIN_FRAME_t &) override { return 0; }
    bool readEEPROM(model_eeprom_root &, t_checkbox_map *) override { return false; }
    bool writeEEPROM(model_eeprom_root &, t_checkbox_map *, bool, bool) override { return false; }
    bool resetEEPROM(uint8_t) override { return false; }
    void unload() override {}
};

#endif // NULLDEVICE_H
