#ifndef MANUALLOADKEYS_H
#define MANUALLOADKEYS_H

// The keys of the settings map a device's manual load takes
// (IDevice::load_manually) and, for the choices it offers, hands out
// (IDevice::get_device_map_settings). The key texts are also what the user
// reads beside each choice, so both sides pass them through translation.
namespace ManualLoadKeys {

constexpr char version[] = "version";                   // the design-step index in decimal
constexpr char alternatorNumber[] = "Alternator number";
constexpr char linConfiguration[] = "LIN configuration";
constexpr char checksum[] = "Checksum";                 // the LIN version a console run names

} // namespace ManualLoadKeys

#endif // MANUALLOADKEYS_H
