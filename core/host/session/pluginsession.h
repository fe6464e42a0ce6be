#ifndef PLUGINSESSION_H
#define PLUGINSESSION_H

#include <QString>
#include <QStringList>

class IDevice;

// The programs' use of the plug-in manager: starting it, finding a device
// file by the name its plug-in carries, and a device's design steps.
namespace PluginSession {

// Initialises the plug-in manager (again: every action that needs plug-ins
// does) and logs the loaded device and profile files, each line starting
// with `logPrefix`.
void init(const char *logPrefix = "");

// The first loaded device file, in ascending order of path, whose plug-in
// carries exactly this name; empty when there is none or the name is empty.
QString deviceFile(const QString &deviceName);

// The device's valid design-step names, the first devstep_count entries of
// its devstep list (never more than the list holds).
QStringList designSteps(const IDevice &device);

} // namespace PluginSession

#endif // PLUGINSESSION_H
