// The fault sweep of one chip (its plug-in file the argument after the test's
// name): its quick-run read and write under one driver failure at every
// position.

#include "testregistry.h"
#include "faultsweeptest.h"

#include <QtTest>

VOLTARIS_TEST_ENTRY("faultsweep")
{
    const QString plugin = takeChipArgument(argc, argv);
    QCoreApplication application(argc, argv);
    const ShippedChip &shipped = requireShippedChip(plugin);
    const SweptChip *swept = SweptChip::byPlugin(plugin);
    if (!swept)
        qFatal("%s is not in the table of swept chips", qPrintable(plugin));
    FaultSweepTest test(shipped, *swept);
    return QTest::qExec(&test, argc, argv);
}
