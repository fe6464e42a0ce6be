#ifndef DEVICESELECTOR_H
#define DEVICESELECTOR_H

#include <Qt>

class PluginManager;
class QComboBox;

// The entries of the main window's device selector: one per loaded device
// plug-in and design step, in the order of the devices' names.
namespace DeviceSelector {

// Item data of every entry.
enum Role {
    DeviceNameRole = Qt::UserRole,  // the device's own name
    DesignStepRole,                 // the design-step index, 0-based (int)
    ListedNameRole,                 // the name under which the plug-in manager lists the device
    DeviceFileRole                  // the device plug-in's file: the key for binding it
};

// Appends the entries: the manager's device names sorted by code unit
// (case-sensitive), a name whose device is not loaded left out.
void fill(QComboBox &selector, const PluginManager &manager);

} // namespace DeviceSelector

#endif // DEVICESELECTOR_H
