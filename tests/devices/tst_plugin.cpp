// One shipped device plug-in file against what its chip must offer; the build
// names the plug-in through PLUGIN_EXPECTATION.

#include "deviceconformancetest.h"

#include <QtTest>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    DeviceConformanceTest test(PLUGIN_EXPECTATION());
    return QTest::qExec(&test, argc, argv);
}
