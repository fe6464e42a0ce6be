#include "cpluginkvr2730.h"

#include "kvr2730_constants.h"

CPluginKvr2730::CPluginKvr2730()
    : CDevicePlugin(kvr2730Constants())
{
    // The register descriptions, under ":/XML/".
    Q_INIT_RESOURCE(pluginKVR2730);
}
