#ifndef EEPROMCONTENTREADER_H
#define EEPROMCONTENTREADER_H

#include "eeprom/eeprom_group_t.h"

#include <QDomElement>
#include <QList>

// Reads an EEPROM description in the EEPROMContent dialect:
//   <Field name number> <Row address> <Bits name position size cached description>
//   <decoding value>text</decoding> ...
// Missing attributes take their defaults, numbers that do not parse count as
// 0, and elements it does not know are ignored.
class EepromContentReader
{
public:
    // One group per Field element, in document order.
    static QList<EEPROM_GROUP_t *> read(const QDomElement &root);

private:
    static EEPROM_GROUP_t *read_group(const QDomElement &fieldElement);
    static void read_row(EEPROM_GROUP_t &group, const QDomElement &rowElement);
    static EEPROM_FIELD_t *read_field(const QDomElement &bitsElement, quint8 size, int byteIndex);
};

#endif // EEPROMCONTENTREADER_H
