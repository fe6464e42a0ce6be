#ifndef USBMODELCONFIG_H
#define USBMODELCONFIG_H

#include "adapteridentity.h"
#include "linslave.h"
#include "usbfaults.h"

#include <QString>

#include <memory>

// Everything a UsbAdapterModel is made of. Of the identity, the USB id names
// the device's descriptor; the EEPROM ids, serial number and description go
// into its EEPROM and string descriptors.
struct UsbModelConfig {
    AdapterIdentity identity;
    QString manufacturer = QStringLiteral("FTDI");
    UsbFaults faults;
    QString tracePath;                  // empty: no trace
    std::unique_ptr<LinSlave> slave;
};

#endif // USBMODELCONFIG_H
