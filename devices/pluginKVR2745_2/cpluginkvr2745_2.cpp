#include "cpluginkvr2745_2.h"

#include "kvr2745_2_constants.h"

CPluginKVR2745_2::CPluginKVR2745_2()
    : CDevicePlugin(kvr2745_2Constants())
{
    // The register descriptions, under ":/XML/".
    Q_INIT_RESOURCE(pluginKVR2745_2);
}
