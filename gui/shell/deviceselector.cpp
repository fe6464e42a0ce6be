/*
 * Fills a combo box from the plug-in manager. Each listed device name, once sorted, is resolved to
 * its plug-in file and then to its loaded device, which adds one entry per design step with four
 * item-data roles.
 */
#include "shell/deviceselector.h"

#include "host/pluginmanager.h"
#include "host/session/pluginsession.h"
#include "interfaces/idevice.h"

#include <QComboBox>

#include <algorithm>

namespace DeviceSelector {

void fill(QComboBox &selector, const PluginManager &manager)
{
    QStringList names = manager.get_device_names();
    std::sort(names.begin(), names.end());
    for (const QString &name : qAsConst(names)) {
        const QString file = manager.get_device_file(name);
        const IDevice *device = manager.get_device(file);
        if (!device)
            continue;
        // Zero design steps add no entry; three steps add three entries with step 0, 1 and 2.
        const int steps = PluginSession::designSteps(*device).size();
        for (int step = 0; step < steps; ++step) {
            selector.addItem(device->device_name);
            // addItem appends, so the new entry is the last one.
            const int entry = selector.count() - 1;
            selector.setItemData(entry, device->device_name, DeviceNameRole);
            selector.setItemData(entry, step, DesignStepRole);
            selector.setItemData(entry, name, ListedNameRole);
            selector.setItemData(entry, file, DeviceFileRole);
        }
    }
}

} // namespace DeviceSelector
