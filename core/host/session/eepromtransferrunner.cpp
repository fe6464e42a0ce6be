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

// The console program runs on one thread: no pool thread is started, so none
// can still be ending when the program does.
bool EepromTransferRunner::runBlocking(IDevice &device, const model_eeprom_root &model,
                                       t_checkbox_map *selection, const Request &request)
{
    model_eeprom_root copy(model);
    return transfer(device, copy, selection, request);
}

bool EepromTransferRunner::transfer(IDevice &device, model_eeprom_root &copy, t_checkbox_map *selection,
                                    const Request &request)
{
    if (request.kind == Request::Read)
        return device.readEEPROM(copy, selection);
    return device.writeEEPROM(copy, selection, request.verify, request.autoreload);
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
        return transfer(*target, *owned, selection, request);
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
