#ifndef CPLUGINKVR2760_H
#define CPLUGINKVR2760_H

#include <plugin/cdeviceplugin.h>

// Device plug-in for the KVR2760 regulator (LIN 2.1). Everything but its
// constants, metadata and register descriptions is the shared device code.
class CPluginKvr2760 : public CDevicePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IDevice_iid FILE "pluginKVR2760.json")
    Q_INTERFACES(IDevice)

public:
    CPluginKvr2760();
};

#endif // CPLUGINKVR2760_H
