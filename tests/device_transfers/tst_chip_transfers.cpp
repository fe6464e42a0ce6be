// The device behaviour of one shipped plug-in file (CHIP_CASE) against the
// adapter emulator's model of its chip.

#include "devicetransfertest.h"

#include <QtTest>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    DeviceTransferTest test(CHIP_CASE());
    return QTest::qExec(&test, argc, argv);
}
