#ifndef DEVICEBINDING_H
#define DEVICEBINDING_H

#include <QString>
#include <QStringList>

class IDevice;
struct StartOptions;

// Binds a device plug-in to the program before it is loaded, the same way in
// both programs: the device takes the program's start options and every
// communication profile the plug-in manager loaded; then a profile is
// selected and one of its channels (adapters) opened, each by name. When the
// device cannot choose alone it lists the labels to choose from: the GUI asks
// the user and tries again with the label chosen, the console takes the names
// from its command line.
class DeviceBinding
{
public:
    enum class Choice {
        Made,       // the profile is selected, or the channel is open
        Ambiguous,  // nothing fits the name: labels() lists what to choose from
        Failed      // nothing to choose from, or opening failed (the device has said why)
    };

    // The options stay the caller's and must outlive the device's use of them.
    DeviceBinding(IDevice &device, StartOptions *options);

    // The profile whose label ("long name - version") or name is `name`; with
    // a single loaded profile, that one whatever the name.
    Choice chooseProfile(const QString &name);
    // Closes the channel left open on the device's profile first: every device
    // shares the profile objects. Then opens the channel whose label or serial
    // number is `name`; with a single adapter and no name, that one.
    Choice openChannel(const QString &name);
    // The labels the device listed in the last choice, in its order.
    QStringList labels() const { return listed; }

private:
    Choice outcome(bool made) const;

    IDevice &device;
    QStringList listed;
};

#endif // DEVICEBINDING_H
