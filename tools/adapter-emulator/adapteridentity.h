#ifndef ADAPTERIDENTITY_H
#define ADAPTERIDENTITY_H

#include <QString>

// What the emulated adapter says about itself: its device information and the
// ids in its own EEPROM. The defaults are those of the Teskar Board.
struct AdapterIdentity {
    unsigned type = 5;              // FT232R
    quint32 usbId = 0x04036001;     // USB descriptor: vendor id << 16 | product id
    quint32 location = 0;
    QString serial = QStringLiteral("TB000001");
    QString description = QStringLiteral("Teskar Board");
    quint16 eepromVendorId = 0x0403;
    quint16 eepromProductId = 0x6001;
};

#endif // ADAPTERIDENTITY_H
