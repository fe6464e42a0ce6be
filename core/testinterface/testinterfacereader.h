#ifndef TESTINTERFACEREADER_H
#define TESTINTERFACEREADER_H

#include "testinterface/testinterfacerow.h"

#include <QList>
#include <QString>

class QDomElement;

// Reads a test-interface description:
//
// <ZELTTestInterface version="1.0">
//   <register name="TEST_MODE" address="1" subaddress="no">
//     <fields> <field name="TM_SEL" position="0" size="3" readonly="no">
//                <decoding value="2">TM_FOVT</decoding> ...
//   <register name="EEPROM_SFR" address="12" subaddress="yes">
//     <subaddress address="2" name="EEPROM_SFR_EPADDR"> <fields> ... </fields> </subaddress>
//
// Numbers are decimal; a missing or non-numeric one reads as 0, a missing name
// as "X". A register is split into subregisters unless its subaddress
// attribute is "no"; a field is read-only unless its readonly attribute is
// "no". Every child element of <fields> is a field; a <subaddress> has fields
// only when <fields> is its first child element.
//
// A description whose registers would not fit the test-interface word is
// refused as a whole: negative numbers, register addresses above 31,
// subaddresses above 3, fields wider than 16 bits or placed at bit 32 or
// above, and fields that reach past bit 9 of a register (past bit 7 of a
// subregister), where the address bits lie.
class TestInterfaceReader
{
public:
    // Reads `fileName`. On success replaces `registers` by the description's
    // register rows and returns true; otherwise leaves `registers` as it was
    // and puts the reason in `errorString`.
    static bool read(const QString &fileName, QList<TestInterfaceRow> &registers, QString &errorString);

private:
    bool readDocument(const QString &fileName, QList<TestInterfaceRow> &registers);
    bool readRegister(const QDomElement &element, TestInterfaceRow &row);
    bool readSubregister(const QDomElement &element, int address, TestInterfaceRow &row);
    bool readFields(const QDomElement &fields, int dataBits, QList<TestInterfaceRow> &rows);
    bool readField(const QDomElement &element, int dataBits, TestInterfaceRow &row);
    bool readDecodings(const QDomElement &field, QStringList &decodings);
    bool checkField(const QDomElement &element, const TestInterfaceRow &row, int dataBits);
    bool number(const QDomElement &element, const QString &attribute, int &value);
    bool refuse(const QDomElement &element, const QString &reason);

    QString error_;
};

#endif // TESTINTERFACEREADER_H
