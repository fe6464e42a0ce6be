#ifndef DEVICETRANSFERTEST_H
#define DEVICETRANSFERTEST_H

#include "transferbench.h"

#include <QObject>

// What every device plug-in must do with its chip, run once per shipped
// plug-in file against the emulator's model of that chip: loading
// (automatic, offline, manual, refused), reading, writing whole rows and
// single bytes, verifying, the progress seen, the automatic reload, and
// each failure a chip can show.
class DeviceTransferTest : public QObject
{
    Q_OBJECT

public:
    explicit DeviceTransferTest(const ShippedChip &chip);

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void automaticLoad_data();
    void automaticLoad();
    void offlineLoadTakesAlternatorOne();
    void manualLoadThenReadAllRows_data();
    void manualLoadThenReadAllRows();
    void refusedManualLoadChangesNothing_data();
    void refusedManualLoadChangesNothing();

    void writeWholeRows();
    void writeSingleBytes();
    void writeWithVerify_data();
    void writeWithVerify();
    void progressSequence();
    void autoreload_data();
    void autoreload();
    void unreachablePositionsAreReported();

    void entryFails_data();
    void entryFails();
    void refusedEntry();
    void programmingFails_data();
    void programmingFails();

private:
    bool start(int alternator = 1, const QStringList &faults = {});
    void loadManually(int alternator = 1);
    QStringList automaticLoadOfAFailingChip(bool lowVoltage) const;

    TransferBench bench;
    IDevice *device = nullptr;
    int rowCount = 0;
    QMap<int, uint32_t> image;     // what the chip holds when a test starts
};

#endif // DEVICETRANSFERTEST_H
