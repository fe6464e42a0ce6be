#ifndef USBEMULATOROPTIONS_H
#define USBEMULATOROPTIONS_H

#include "emulatoroptions.h"
#include "usbmodelconfig.h"

#include <QStringList>

// The command line of voltaris-usb-emulator: the identity, trace, script and
// slave options of the socket emulator, the USB model's own (manufacturer
// string, USB faults), then "--" and the program to run with its arguments.
class UsbEmulatorOptions : public EmulatorOptions
{
public:
    UsbEmulatorOptions();

    // Fills `config`; on Unusable, `error` says why.
    Outcome parse(const QStringList &arguments, UsbModelConfig &config, QString &error);
    // The program and its arguments, as given after "--".
    QStringList program() const { return program_; }

protected:
    bool readTransport(EmulatorConfig &config, QString &error) override;

private:
    QString manufacturer_;
    UsbFaults faults_;
    QStringList program_;
};

#endif // USBEMULATOROPTIONS_H
