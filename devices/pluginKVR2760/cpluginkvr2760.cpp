#include "cpluginkvr2760.h"

#include "kvr2760_constants.h"

CPluginKvr2760::CPluginKvr2760()
    : CDevicePlugin(kvr2760Constants())
{
    // The register descriptions, under ":/XML/".
    Q_INIT_RESOURCE(pluginKVR2760);
}
