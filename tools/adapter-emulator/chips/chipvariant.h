#ifndef CHIPVARIANT_H
#define CHIPVARIANT_H

#include "linbusframe.h"

#include <QString>
#include <QStringList>

// What tells the emulated regulator chips apart: how their EEPROM is reached,
// on which frames, and the few values in which their test registers differ.
// When adding a chip, also add its row to the table in chipvariant.cpp.
struct ChipVariant {
    enum Access {
        TestRegisters,    // four-byte command frames on the RX identifier, answers on the TX identifier
        DiagnosticFrames  // commands in master requests (0x3C), answers in slave responses (0x7D)
    };

    QString name;
    Access access = TestRegisters;
    quint8 rxIds[2] = {};                // protected identifiers per alternator
    quint8 txIds[2] = {};
    quint8 nads[2] = {};                 // node address per alternator (diagnostic frames only)
    LinBusFrame::Checksum checksum = LinBusFrame::Classic; // of the frames it takes and publishes
    int rowCount = 0;
    int rowBits = 0;
    quint8 loadForReadControl = 0;       // control value that loads the selected row for reading
    quint8 addressReadCommand = 0;       // command byte of an address register read
    quint8 enteredState = 0;             // programming-state register right after entry
    quint8 enteredLowVoltageState = 0;   // the same when the programming voltage is too low

    // Null for an unknown name.
    static const ChipVariant *byName(const QString &name);
    static QStringList names();
};

#endif // CHIPVARIANT_H
