// The fault sweep of one chip (SWEPT_PLUGIN): its quick-run read and write
// under one driver failure at every position.

#include "faultsweeptest.h"

#include <QtTest>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const ShippedChip &shipped = requireShippedChip(QStringLiteral(SWEPT_PLUGIN));
    const SweptChip *swept = SweptChip::byPlugin(QStringLiteral(SWEPT_PLUGIN));
    if (!swept)
        qFatal("%s is not in the table of swept chips", SWEPT_PLUGIN);
    FaultSweepTest test(shipped, *swept);
    return QTest::qExec(&test, argc, argv);
}
