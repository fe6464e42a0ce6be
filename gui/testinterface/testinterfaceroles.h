#ifndef TESTINTERFACEROLES_H
#define TESTINTERFACEROLES_H

#include <Qt>

// Item data roles of the test-interface page, counted from Qt's first user
// role; they are unrelated to the roles of the core models.

// Register tree, column 0.
enum TestInterfaceTreeRole {
    AddressRole = Qt::UserRole,        // register address (register and subregister rows)
    HasSubaddressRole = Qt::UserRole + 1,  // the register has subregisters
    SubaddressRole = Qt::UserRole + 2,     // subregister rows
    PositionRole = Qt::UserRole + 3,       // field rows: lowest bit
    SizeRole = Qt::UserRole + 4,           // field rows: width in bits
    ReadOnlyRole = Qt::UserRole + 6        // field rows
};

// Register tree, column 1. The register or subregister value is the column's
// display value, an int.
enum TestInterfaceValueRole {
    DecodingListRole = Qt::UserRole,   // field rows: one text per field value
    FieldValueRole = Qt::UserRole + 1, // field rows: the value, an index into the texts
    ShowDecodedRole = Qt::UserRole + 2, // paint the field's text rather than the register value
    ShowValueRole = Qt::UserRole + 3    // paint the value cell at all
};

// Column 0 of the SPI batch table.
enum SpiBatchRole {
    IsTransferRole = Qt::UserRole,
    SpiWordRole = Qt::UserRole + 1,
    IsDelayRole = Qt::UserRole + 2,
    DelayMsRole = Qt::UserRole + 3
};

// Entries of the interface choice: the LIN protected identifiers of the
// interface's frames (0 for SPI).
enum InterfaceRole {
    RxFrameIdRole = Qt::UserRole,
    TxFrameIdRole = Qt::UserRole + 1
};

#endif // TESTINTERFACEROLES_H
