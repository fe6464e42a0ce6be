// The device behaviour of one shipped plug-in file (SHIPPED_PLUGIN, from the
// build's list of device plug-ins) against the adapter emulator's model of its chip.

#include "devicetransfertest.h"

#include <QtTest>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const ShippedChip &chip = requireShippedChip(QStringLiteral(SHIPPED_PLUGIN));
    DeviceTransferTest test(chip);
    return QTest::qExec(&test, argc, argv);
}
