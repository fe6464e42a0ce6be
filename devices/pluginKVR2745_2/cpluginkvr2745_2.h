#ifndef CPLUGINKVR2745_2_H
#define CPLUGINKVR2745_2_H

#include <plugin/cdeviceplugin.h>

// Device plug-in for the KVR2745-2 regulator (LIN 2.1). Everything but its
// constants, metadata and register descriptions is the shared device code.
class CPluginKVR2745_2 : public CDevicePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IDevice_iid FILE "pluginKVR2745_2.json")
    Q_INTERFACES(IDevice)

public:
    CPluginKVR2745_2();
};

#endif // CPLUGINKVR2745_2_H
