#ifndef PLUGINEXPECTATION_H
#define PLUGINEXPECTATION_H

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
    bool enhancedChecksum;
    QString eepromRoot;              // root element of the plain EEPROM description
    QVector<ExpectedRow> rows;
    QVector<ExpectedDecodings> decodings;
    QString makerAccessError;        // empty: the maker-access description is handed out
    // Per alternator: identifiers of the frames "RX", "TX1", "TX2", "TX3";
    // empty when the plug-in carries no LIN frame descriptions.
    QVector<QVector<int>> frameIds;
};

PluginExpectation kvr2730Expectation();
PluginExpectation kvr2745Expectation();
PluginExpectation kvr2745_2Expectation();
PluginExpectation kvr2760Expectation();

#endif // PLUGINEXPECTATION_H
