/*
 * Implements the scripted EEPROM device. Both transfer entry points record a Call and funnel into
 * transfer(), which plays one fixed sequence on the caller's thread. A destroyed() hook on the
 * model it is handed records the destroying thread and whether that happened while transfer() was
 * still running.
 */
#include "scripteddevice.h"

#include <eeprom/model_eeprom_root.h>
#include <interfaces/t_checkbox_map.h>

ScriptedDevice::ScriptedDevice()
{
    qobject = this;
}

// Sums the receivers of all four signals, so tests can see whether a runner left connections
// behind on the device.
int ScriptedDevice::signalReceivers() const
{
    return receivers(SIGNAL(eepromProgressChanged(int, int, int))) + receivers(SIGNAL(eepromEntryFailed()))
           + receivers(SIGNAL(eepromWaitTimeElapsed())) + receivers(SIGNAL(eepromLowVoltage()));
}

bool ScriptedDevice::readEEPROM(model_eeprom_root &model, t_checkbox_map *selection)
{
    return transfer({QStringLiteral("read"), false, false, &model, QThread::currentThread()}, model,
                    selection);
}

bool ScriptedDevice::writeEEPROM(model_eeprom_root &model, t_checkbox_map *selection, bool verify,
                                 bool autoreload)
{
    return transfer({QStringLiteral("write"), verify, autoreload, &model, QThread::currentThread()},
                    model, selection);
}

bool ScriptedDevice::transfer(const Call &call, model_eeprom_root &model, t_checkbox_map *selection)
{
    calls << call;
    inTransfer = true;
    // The direct connection runs the lambda on the destroying thread itself, so currentThread()
    // there names that thread.
    connect(&model, &QObject::destroyed, this, [this]() {
        modelDestroyedOn = QThread::currentThread();
        modelDestroyedBeforeReturn = inTransfer;
    }, Qt::DirectConnection);
    model.set_byte(0, 1, 0, storedByte);
    // Only the first entry is marked, and only if the selection has any; the selection pointer
    // must not be null.
    if (!selection->isEmpty())
        (*selection)[0].result = true;
    emit eepromProgressChanged(0, 2, 1);
    emit eepromLowVoltage();
    emit eepromEntryFailed();
    emit eepromWaitTimeElapsed();
    emit eepromProgressChanged(0, 2, 2);
    // With holdTransfer set the call blocks until release(), and inTransfer stays true meanwhile.
    if (holdTransfer)
        gate.acquire();
    inTransfer = false;
    return result;
}
