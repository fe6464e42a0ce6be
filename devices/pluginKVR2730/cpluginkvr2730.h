#ifndef CPLUGINKVR2730_H
#define CPLUGINKVR2730_H

#include <plugin/cdeviceplugin.h>

// Device plug-in for the KVR2730 regulator (LIN-VDA). Everything but its
// constants, metadata and register descriptions is the shared device code.
class CPluginKvr2730 : public CDevicePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IDevice_iid FILE "pluginKVR2730.json")
    Q_INTERFACES(IDevice)

public:
    CPluginKvr2730();
};

#endif // CPLUGINKVR2730_H
