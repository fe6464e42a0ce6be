#include "host/session/devicebinding.h"

#include "host/pluginmanager.h"
#include "interfaces/idevice.h"

DeviceBinding::DeviceBinding(IDevice &device, StartOptions *options)
    : device(device)
{
    device.options = options;
    device.set_communication_profiles(PluginManager::instance()->get_communications());
}

DeviceBinding::Choice DeviceBinding::chooseProfile(const QString &name)
{
    listed.clear();
    return outcome(device.get_communication_profiles(&listed, name));
}

DeviceBinding::Choice DeviceBinding::openChannel(const QString &name)
{
    device.unload();
    listed.clear();
    return outcome(device.load_communication_channel(&listed, name));
}

// A device that could not choose leaves the labels it looked at in the list,
// and empties it when there was nothing to choose or opening failed.
DeviceBinding::Choice DeviceBinding::outcome(bool made) const
{
    if (made)
        return Choice::Made;
    return listed.isEmpty() ? Choice::Failed : Choice::Ambiguous;
}
