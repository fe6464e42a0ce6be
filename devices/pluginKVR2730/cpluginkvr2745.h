#ifndef CPLUGINKVR2745_H
#define CPLUGINKVR2745_H

#include <plugin/cdeviceplugin.h>

// Device plug-in for the KVR2745 regulator (LIN-WTS), a KVR2730 with its own
// design step and alternator-1 frames; built from this folder.
class CPluginKvr2745 : public CDevicePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IDevice_iid FILE "pluginKVR2745.json")
    Q_INTERFACES(IDevice)

public:
    CPluginKvr2745();
};

#endif // CPLUGINKVR2745_H
