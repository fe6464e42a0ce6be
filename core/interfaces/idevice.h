#ifndef IDEVICE_H
#define IDEVICE_H

#include "interfaces/icommunication.h"
#include "interfaces/ieeprom.h"
#include "interfaces/lin_frame.h"
#include "interfaces/startoptions.h"

#include <QDomElement>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <cstdint>

class model_eeprom_root;
class t_checkbox_map;

// A device plug-in: binds a communication profile and channel, loads the chip's
// LIN configuration, hands out its register descriptions, passes LIN frames
// through and reads or programs the chip's EEPROM.
//
// The programs read (and, for `options`, write) the data members directly
// across the plug-in boundary: keep their order and types.
class IDevice
{
public:
    IDevice() : options(&own_options) {}
    virtual ~IDevice() = default;

    virtual void set_communication_profiles(QList<ICommunication *> profiles) = 0;
    virtual bool get_communication_profiles(QStringList *list, QString name) = 0;
    virtual bool get_communication_profiles(QString name) = 0;
    virtual bool load_communication_channel(QStringList *list, QString name) = 0;
    virtual bool load_communication_channel(QString name) = 0;
    virtual void load_automatically(int8_t devstepIndex) = 0;
    virtual void load_manually(QMap<QString, QString> settings) = 0;
    virtual QMap<QString, QStringList> get_device_map_settings() = 0;
    virtual QDomElement read_EEPROM_mapping() = 0;
    virtual QDomElement read_LIN_mapping() = 0;
    virtual bool send_rx_frame(LIN_FRAME_t &frame) = 0;
    virtual bool send_tx_frame(LIN_FRAME_t &frame) = 0;
    virtual uint8_t calculateChecksum(LIN_FRAME_t &frame) = 0;
    virtual bool readEEPROM(model_eeprom_root &model, t_checkbox_map *selection) = 0;
    virtual bool writeEEPROM(model_eeprom_root &model, t_checkbox_map *selection,
                             bool verify, bool autoreload) = 0;
    virtual bool resetEEPROM(uint8_t) = 0;
    virtual void unload() = 0;

    QString device_name;
    uint8_t alternator_count = 0;
    uint8_t devstep_count = 0;
    uint8_t linconfig_count = 0;
    QString devname;                        // the chip's device code, e.g. "k3301"
    QString devstep[10];                    // design-step names; only element 0 is used
    QString longname;
    QString name;
    QString version;
    QString description;
    bool loaded = false;
    uint8_t used_devstep = 0;
    bool nvm_locked = false;                // the chip's EEPROM lock bit as last read
    bool busy = false;
    ICommunication *communication_profile = nullptr;
    IEEPROM *eeprom = nullptr;
    StartOptions *options;                  // the program's record once bound
    QList<ICommunication *> communication_profiles;
    QObject *qobject = nullptr;             // carries the plug-in's signals

private:
    StartOptions own_options;               // defaults until a program installs its record
};

#define IDevice_iid "org.orv.plugins.devices.1"
Q_DECLARE_INTERFACE(IDevice, IDevice_iid)

#endif // IDEVICE_H
