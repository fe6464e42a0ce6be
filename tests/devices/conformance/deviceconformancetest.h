#ifndef DEVICECONFORMANCETEST_H
#define DEVICECONFORMANCETEST_H

#include "shippedchips.h"

#include <interfaces/idevice.h>

#include <QObject>
#include <QPluginLoader>

// The checks every shipped device plug-in file must pass, run once per plug-in
// with what that plug-in's chip must offer: metadata, interface casts, signals,
// chip constants, settings map, checksum model and register descriptions.
class DeviceConformanceTest : public QObject
{
    Q_OBJECT

public:
    explicit DeviceConformanceTest(const PluginExpectation &expected);

private slots:
    void initTestCase();
    void metadata();
    void casts();
    void twelveSignalsAndNoSlots();
    void constants();
    void frameIdentifiers();
    void settingsMap();
    void checksumModel();
    void ownResourcesOnly();
    void eepromDescription();
    void eepromDecodings();
    void makerAccessDescription();
    void linDescriptions_data();
    void linDescriptions();
    void testInterfaceDescription();

private:
    void load(int alternatorNumber, const QString &configuration);
    QString resourceStem() const;

    const PluginExpectation expected;
    QPluginLoader loader;
    QObject *plugin = nullptr;
    IDevice *device = nullptr;
    StartOptions options;
};

#endif // DEVICECONFORMANCETEST_H
