#ifndef EEPROMTRANSFERRUNNER_H
#define EEPROMTRANSFERRUNNER_H

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

class IDevice;
class model_eeprom_root;
class t_checkbox_map;

// Runs a device's EEPROM read or write on Qt's global thread pool and reports
// back to the thread this object lives on.
//
// The device works on a copy of the caller's model, made with the model's
// copy constructor on the caller's thread when the transfer starts. The copy
// shares the model's register records: a read lands in the caller's model and
// a write programs its values. The task owns the copy and destroys it on the
// pool thread after the device call. The selection stays the caller's: the
// device reads its entries and sets their result flags there. Until finished()
// arrives, the caller touches neither the records nor the selection, and
// nothing else uses the device.
//
// The device's progress and warnings reach this object's signals queued; each
// device is connected once however many transfers it runs.
class EepromTransferRunner : public QObject
{
    Q_OBJECT

public:
    struct Request {
        enum Kind { Read, Write };
        Kind kind = Read;
        bool verify = false;        // a write reads the rows back and compares them
        bool autoreload = false;    // a write of the configuration cells reloads the device
    };

    explicit EepromTransferRunner(QObject *parent = nullptr);
    // Waits for a running transfer: the selection it writes may die with the caller.
    ~EepromTransferRunner() override;

    // False, and nothing started, while a transfer runs.
    bool start(IDevice &device, const model_eeprom_root &model, t_checkbox_map *selection,
               const Request &request);
    // From start() until finished() is emitted.
    bool isRunning() const;

    // The same transfer for a caller without an event loop (the console
    // program), on the caller's own thread: returns the device's result. It
    // connects nothing to the device.
    static bool runBlocking(IDevice &device, const model_eeprom_root &model,
                            t_checkbox_map *selection, const Request &request);

signals:
    void progressChanged(int min, int max, int current);
    void lowVoltage();
    void entryFailed();
    void waitTimeElapsed();
    // The device call's result: true when every selected cell was transferred.
    void finished(bool result);

private:
    static QFuture<bool> launch(IDevice &device, const model_eeprom_root &model,
                                t_checkbox_map *selection, const Request &request);
    static bool transfer(IDevice &device, model_eeprom_root &copy, t_checkbox_map *selection,
                         const Request &request);
    void forwardSignalsOf(const IDevice &device);

    QFutureWatcher<bool> watcher;
    bool running = false;
};

#endif // EEPROMTRANSFERRUNNER_H
