#ifndef TESTINTERFACEROW_H
#define TESTINTERFACEROW_H

#include <QList>
#include <QString>
#include <QStringList>

// One row of a test-interface description, as the register tree shows it: a
// register, one of its subregisters, or a bit field of either. Rows keep the
// order of the description; a register's subregisters and fields stay in the
// order the file lists them.
struct TestInterfaceRow
{
    enum Kind { Register, Subregister, Field };

    Kind kind = Register;
    // Register and subregister rows: "0x%1 - %2" for a subregister, the name
    // for a register; field rows: the field name.
    QString text;
    // Register and subregister rows: the register address (0 to 31).
    int address = 0;
    // Subregister rows: the subaddress (0 to 3).
    int subaddress = 0;
    // Register rows: whether its value is split into subregisters.
    bool hasSubregisters = false;
    // Field rows: lowest bit, width in bits, and whether the user may edit it.
    int position = 0;
    int size = 0;
    bool readOnly = true;
    // Field rows: the text of every field value, entry i for value i.
    QStringList decodings;

    QList<TestInterfaceRow> children;
};

#endif // TESTINTERFACEROW_H
