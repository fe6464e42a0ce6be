// The device behaviour of one shipped plug-in file (the argument after the
// test's name) against the adapter emulator's model of its chip.

#include "testregistry.h"
#include "devicetransfertest.h"

#include <QtTest>

VOLTARIS_TEST_ENTRY("chip")
{
    const ShippedChip &chip = requireShippedChip(takeChipArgument(argc, argv));
    QCoreApplication app(argc, argv);
    DeviceTransferTest test(chip);
    return QTest::qExec(&test, argc, argv);
}
