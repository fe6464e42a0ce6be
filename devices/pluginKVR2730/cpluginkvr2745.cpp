#include "cpluginkvr2745.h"

#include "kvr2745_constants.h"

CPluginKvr2745::CPluginKvr2745()
    : CDevicePlugin(kvr2745Constants())
{
    // The register descriptions, under ":/XML/".
    Q_INIT_RESOURCE(pluginKVR2745);
}
