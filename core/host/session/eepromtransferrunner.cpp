#include "host/session/eepromtransferrunner.h"

#include "eeprom/model_eeprom_root.h"
#include "interfaces/idevice.h"

#include <QtConcurrent>

#include <memory>

EepromTransferRunner::EepromTransferRunner(QObject *parent)
    : QObject(parent)
{
    connect(&watcher, &QFutureWatcher<bool>::finished, this, [this]() {
        running = false;
        emit finished(watcher.result());
    });
}

EepromTransferRunner::~EepromTransferRunner()
{
    watcher.waitForFinished();
}

bool EepromTransferRunner::start(IDevice &device, const model_eeprom_root &model,
                                 t_checkbox_map *selection, const Request &request)
{
    if (isRunning())
        return false;
    running = true;
    forwardSignalsOf(device);
    watcher.setFuture(launch(device, model, selection, request));
    return true;
}

bool EepromTransferRunner::isRunning() const
{
    return running;
}

bool EepromTransferRunner::runBlocking(IDevice &device, const model_eeprom_root &model,
                                       t_checkbox_map *selection, const Request &request)
{
    return launch(device, model, selection, request).result();
}

// The copy leaves the caller's thread so that the pool thread may destroy it;
// the task takes ownership as its first step, so the copy dies there whatever
// the device does.
QFuture<bool> EepromTransferRunner::launch(IDevice &device, const model_eeprom_root &model,
                                           t_checkbox_map *selection, const Request &request)
{
    auto *copy = new model_eeprom_root(model);
    copy->moveToThread(nullptr);
    IDevice *target = &device;
    return QtConcurrent::run([target, copy, selection, request]() {
        const std::unique_ptr<model_eeprom_root> owned(copy);
        if (request.kind == Request::Read)
            return target->readEEPROM(*owned, selection);
        return target->writeEEPROM(*owned, selection, request.verify, request.autoreload);
    });
}

// The device emits on the pool thread; the signals reach this object's thread
// queued. A device without a signal object reports nothing.
void EepromTransferRunner::forwardSignalsOf(const IDevice &device)
{
    if (!device.qobject)
        return;
    const auto once = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
    connect(device.qobject, SIGNAL(eepromProgressChanged(int, int, int)), this,
            SIGNAL(progressChanged(int, int, int)), once);
    connect(device.qobject, SIGNAL(eepromLowVoltage()), this, SIGNAL(lowVoltage()), once);
    connect(device.qobject, SIGNAL(eepromEntryFailed()), this, SIGNAL(entryFailed()), once);
    connect(device.qobject, SIGNAL(eepromWaitTimeElapsed()), this, SIGNAL(waitTimeElapsed()), once);
}
