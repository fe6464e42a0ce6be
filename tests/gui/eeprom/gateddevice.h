#ifndef GATEDDEVICE_H
#define GATEDDEVICE_H

#include "nulldevice.h"

#include <QList>
#include <QObject>
#include <QSemaphore>
#include <QVector>

#include <functional>

// A device whose EEPROM transfer plays what the test sets, on the pool thread
// that calls it: it stores one byte into the model it is handed, marks the
// chosen entries failed, runs the test's emissions and returns the set result.
// With `held` set it waits for release() before it ends, so the test acts
// while the transfer is under way. Every other operation does nothing.
class GatedDevice : public QObject, public NullDevice
{
    Q_OBJECT
    Q_INTERFACES(IDevice)

public:
    struct Call {
        bool write = false;
        bool verify = false;
        bool autoreload = false;
        uchar byteSeen = 0;          // group 0, row 1, byte 0 of the model handed in
    };

    GatedDevice();

    bool result = true;
    QVector<int> failedEntries;      // entries whose result flag the transfer sets
    uchar storedByte = 0;            // a read stores it into group 0, row 1, byte 0
    std::function<void(GatedDevice &)> emissions;
    bool held = false;
    void release() { gate.release(); }
    QList<Call> calls;

    bool readEEPROM(model_eeprom_root &model, t_checkbox_map *selection) override;
    bool writeEEPROM(model_eeprom_root &model, t_checkbox_map *selection, bool verify,
                     bool autoreload) override;

signals:
    void eepromProgressChanged(int min, int max, int cur);
    void eepromEntryFailed();
    void eepromWaitTimeElapsed();
    void eepromLowVoltage();

private:
    bool transfer(Call call, model_eeprom_root &model, t_checkbox_map *selection);

    QSemaphore gate;
};

#endif // GATEDDEVICE_H
