// One shipped device plug-in file (SHIPPED_PLUGIN, from the build's list of
// device plug-ins) against what the table of shipped chips says it offers.

#include "deviceconformancetest.h"

#include <QtTest>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const ShippedChip &chip = requireShippedChip(QStringLiteral(SHIPPED_PLUGIN));
    DeviceConformanceTest test(chip.plugin);
    return QTest::qExec(&test, argc, argv);
}
