#ifndef CDEVICEPLUGIN_H
#define CDEVICEPLUGIN_H

#include "plugin/chipconstants.h"
#include "protocol/eeprom_settings_t.h"

#include <interfaces/idevice.h>

#include <QMutex>
#include <QObject>

#include <memory>
#include <optional>

class EepromTransfer;
class LinConfiguration;

// The one implementation of IDevice behind every device plug-in. A plug-in
// class derives from it, hands it the chip's constants and adds only its Qt
// plug-in metadata and resources; where chips differ, this class asks the
// constants instead of the chip's name.
class CDevicePlugin : public QObject, public IDevice
{
    Q_OBJECT
    Q_INTERFACES(IDevice)

public:
    // Reads the plug-in's own metadata through a plug-in loader for the
    // constants' file name; an unreadable file leaves the names empty.
    explicit CDevicePlugin(const ChipConstants &constants);

    void set_communication_profiles(QList<ICommunication *> profiles) override;
    bool get_communication_profiles(QStringList *list, QString name) override;
    bool get_communication_profiles(QString name) override;
    bool load_communication_channel(QStringList *list, QString name) override;
    bool load_communication_channel(QString name) override;
    void load_automatically(int8_t devstepIndex) override;
    void load_manually(QMap<QString, QString> settings) override;
    QMap<QString, QStringList> get_device_map_settings() override;
    QDomElement read_EEPROM_mapping() override;
    QDomElement read_LIN_mapping() override;
    bool send_rx_frame(LIN_FRAME_t &frame) override;
    bool send_tx_frame(LIN_FRAME_t &frame) override;
    bool readEEPROM(model_eeprom_root &model, t_checkbox_map *selection) override;
    bool writeEEPROM(model_eeprom_root &model, t_checkbox_map *selection,
                     bool verify, bool autoreload) override;
    bool resetEEPROM(uint8_t) override;
    uint8_t calculateChecksum(LIN_FRAME_t &frame) override;
    void unload() override;

    // Asks the chip on the identifiers of one alternator (0-based) for its LIN
    // variant and NVM lock bit; test mode is left entered. `code` tells a
    // failed test-mode entry apart. Where a too-low voltage ends the detection,
    // it also fails the load (sig_PluginLoad_failed, then eepromLowVoltage).
    bool get_lin_config(unsigned char alternator, EEPROM::error_code &code);
    bool get_lin_config(unsigned char alternator);

    // Up to three attempts to enter test mode with the current EEPROM access
    // object; after the last failed one, progress (0, 1, 0). The caller holds
    // the mutex.
    bool enter_testmode(EEPROM::error_code &code, long &err);

    // Whether a write of this selection touches the cells automatic loading
    // reads back: the LIN variant (row 0, byte 0) or the lock bit (row 3, byte 1).
    bool device_reload_needed(t_checkbox_map *selection) const;

    // Whole-image transfers through a "Tamsel" profile; see TamselTransfer.
    bool readEEPROMTamsel(model_eeprom_root &model);
    bool writeEEPROMTamsel(model_eeprom_root &model);

    void setOrvAccess(bool access);

    eeprom_settings_t eeprom_settings;
    bool orv_access = false;        // maker-internal access, as the last load found it

signals:
    void eepromProgressChanged(int min, int max, int cur);
    void eepromEntryFailed();
    void eepromWaitTimeElapsed();
    void eepromLowVoltage();
    void eepromVerificationFailed(unsigned short address);
    void sendError(QString errorStr);
    void sig_progress_Preloading_start();
    void sig_progress_Preloading_finished();
    void sig_PluginLoad_failed();
    void sig_PluginLoad_ProfilRequired();
    void sig_PluginLoad_ChannelRequired();
    void sig_PluginLoad_finished();

protected:
    const ChipConstants chip;
    QMutex mutex;                   // one frame, transfer or detection at a time

private:
    void readMetadata();
    QString translated(const char *text) const;
    void reportFailure(const QString &warning, const QString &userText);
    void reportDescriptionError(const QString &error);
    QString designStepName() const;

    // Loading
    void replaceEeprom();
    std::shared_ptr<IEEPROM> currentEeprom() const;
    LinConfiguration configuration();
    void useAlternator(uint8_t alternator);
    std::optional<uint8_t> detectAlternator();
    void finishAutomaticLoad(uint8_t alternator);

    EepromTransfer transfer(std::shared_ptr<IEEPROM> access);

    // The object `eeprom` points at. A transfer keeps its own reference, so
    // a load that replaces it meanwhile never frees it under the transfer.
    std::shared_ptr<IEEPROM> eepromObject;
};

#endif // CDEVICEPLUGIN_H
