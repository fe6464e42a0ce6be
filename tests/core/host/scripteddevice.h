#ifndef SCRIPTEDDEVICE_H
#define SCRIPTEDDEVICE_H

#include <nulldevice.h>

#include <QObject>
#include <QSemaphore>
#include <QThread>

// A device whose EEPROM transfer plays a script on whatever thread calls it:
// it stores a byte into the model it is handed, marks the first selected
// entry failed, emits its progress and warnings and returns the set result.
// It notes the call, the model it got, the thread, and where and when that
// model was destroyed. Every other operation does nothing.
class ScriptedDevice : public QObject, public NullDevice
{
    Q_OBJECT
    Q_INTERFACES(IDevice)

public:
    struct Call {
        QString operation;                 // "read" or "write"
        bool verify = false;
        bool autoreload = false;
        const model_eeprom_root *model = nullptr;
        QThread *thread = nullptr;
    };

    ScriptedDevice();

    bool result = true;
    static constexpr uint8_t storedByte = 0xA5;    // goes to group 0, row 1, byte 0
    // Set: the transfer waits for one release() before it ends.
    bool holdTransfer = false;
    void release() { gate.release(); }

    QList<Call> calls;
    QThread *modelDestroyedOn = nullptr;
    bool modelDestroyedBeforeReturn = false;
    int signalReceivers() const;

    bool readEEPROM(model_eeprom_root &model, t_checkbox_map *selection) override;
    bool writeEEPROM(model_eeprom_root &model, t_checkbox_map *selection, bool verify,
                     bool autoreload) override;

signals:
    void eepromProgressChanged(int min, int max, int cur);
    void eepromEntryFailed();
    void eepromWaitTimeElapsed();
    void eepromLowVoltage();

private:
    bool transfer(const Call &call, model_eeprom_root &model, t_checkbox_map *selection);

    QSemaphore gate;
    bool inTransfer = false;
};

#endif // SCRIPTEDDEVICE_H
