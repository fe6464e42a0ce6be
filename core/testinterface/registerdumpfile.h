#ifndef REGISTERDUMPFILE_H
#define REGISTERDUMPFILE_H

#include "testinterface/registerdumpentry.h"

#include <QList>
#include <QString>

// The register value dump of the test interface, an XML file in UTF-8:
//
// <?xml version="1.0" encoding="UTF-8"?>
// <!DOCTYPE Testregisters>
// <TestInterfaceValues>
//  <Register Name="TEST_MODE" Value="1029">
//   <Field Name="TM_SEL[2:0]" Value="0x5 - TM_BG"/>
//  </Register>
//  <Register Name="EEPROM_SFR">
//   <Subaddress Name="0x0 - EEPROM_SFR_CTRL" Value="12288"/>
//  </Register>
// </TestInterfaceValues>
//
// Values are the rows' register values in decimal, address bits included.
// Field elements are written on request, for a person to read; they are never
// read back.
class RegisterDumpFile
{
public:
    // Writes the registers, with their fields when `withFields` is set. The old
    // file is replaced only once the new one is completely written; on failure
    // `errorString` holds the reason.
    static bool write(const QString &fileName, const QList<RegisterDumpEntry> &registers, bool withFields,
                      QString &errorString);

    // Reads the registers and their subregisters with the values they carry
    // (a missing value or one that is no decimal number is left out). False for
    // a file that cannot be read or parsed, or whose document element is not
    // TestInterfaceValues.
    static bool read(const QString &fileName, QList<RegisterDumpEntry> &registers);
};

#endif // REGISTERDUMPFILE_H
