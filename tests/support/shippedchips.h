#ifndef SHIPPEDCHIPS_H
#define SHIPPEDCHIPS_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// One bit field of an EEPROM row: position of its lowest bit in the row, width.
struct ExpectedField {
    QString name;
    int position;
    int size;
    bool cached = true;
};

struct ExpectedRow {
    int address;
    QVector<ExpectedField> fields;   // lowest bit first
};

// The value texts of a field that loading reads back from the chip.
struct ExpectedDecodings {
    QString field;
    QStringList texts;               // for the values 0, 1, ...
    QString description;             // the field's tool tip; empty: not checked
};

// What one shipped device plug-in file must offer.
struct PluginExpectation {
    QString file;                    // file name without folder, prefix or suffix
    QString className;
    QString name;
    QString longname;
    QString description;
    QString devname;
    QString step;
    QStringList configurations;
    QVector<QVector<int>> ids;       // per alternator: RX and TX protected identifier
    bool enhancedChecksum = false;
    QString eepromRoot;              // root element of the plain EEPROM description
    QVector<ExpectedRow> rows;
    QVector<ExpectedDecodings> decodings;
    QString makerAccessError;        // empty: the maker-access description is handed out
    // Per alternator: identifiers of the frames "RX", "TX1", "TX2", "TX3";
    // empty when the plug-in carries no LIN frame descriptions.
    QVector<QVector<int>> frameIds;
};

// The adapter emulator's model of the chip, and what the host sees
// differently from one chip to another.
struct EmulatedChip {
    QString chip;                   // the emulator's --chip name
    int rowBits = 16;               // bits an EEPROM row of the chip keeps
    bool detects = true;            // automatic loading asks the chip; else alternator 1, fixed
    bool wholeRows = false;         // rows are read whole: progress counts a row's entries
    bool reportsLowVoltageAtEntry = false;  // eepromLowVoltage; else the chip just refuses entry
    // What a write that meets a too-low programming voltage says (with verify).
    QString lowVoltageWhileProgramming;
    // What a write of row 1 says when the chip never finishes programming.
    QString neverReady;
    QList<quint32> image;           // what the chip holds in the console's runs, one value per row
    QList<quint32> dump;            // what a console write programs, as many rows

    // The bits an EEPROM row of the chip keeps, set.
    quint32 rowMask() const { return (1u << rowBits) - 1; }
};

// Every shipped device plug-in and its chip: the one list the tests that run
// against each chip take theirs from. When adding a chip, add its entry here
// (devices/README.md); the build's list of device plug-ins must match.
struct ShippedChip {
    PluginExpectation plugin;
    EmulatedChip emulated;
};

const QList<ShippedChip> &shippedChips();
// The entry of the plug-in file named without folder, prefix or suffix; null
// when the table has none.
const ShippedChip *shippedChip(const QString &file);
// The same entry for a plug-in file the build made; the test stops when the
// table has none.
const ShippedChip &requireShippedChip(const QString &file);

#endif // SHIPPEDCHIPS_H
