// One shipped device plug-in file (the argument after the test's name)
// against what the table of shipped chips says it offers.

#include "testregistry.h"
#include "deviceconformancetest.h"

#include <QtTest>

VOLTARIS_TEST_ENTRY("conformance")
{
    const ShippedChip &chip = requireShippedChip(takeChipArgument(argc, argv));
    QCoreApplication application(argc, argv);
    DeviceConformanceTest test(chip.plugin);
    return QTest::qExec(&test, argc, argv);
}
