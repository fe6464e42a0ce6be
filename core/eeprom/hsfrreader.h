#ifndef HSFRREADER_H
#define HSFRREADER_H

#include "eeprom/eeprom_group_t.h"

#include <QDomElement>

// Reads an EEPROM description in the HSFR register dialect. The registers of
// the first BLOCK form one group "OPTION"; each SFR is one byte (RMAP) of the
// row RPAGE, each BITS one field (BLOC "hi:lo" or a single bit number) with
// its CODING list of CVAL "#binary" values and their CSNAM texts.
class HsfrReader
{
public:
    static EEPROM_GROUP_t *read(const QDomElement &root);

private:
    static void read_register(EEPROM_GROUP_t &group, const QDomElement &sfrElement);
    static EEPROM_FIELD_t *read_field(const QDomElement &bitsElement);
    static void read_location(EEPROM_FIELD_t &field, const QString &bloc);
    static QMap<int, QString> read_coding(const QDomElement &codingElement, int size);
};

#endif // HSFRREADER_H
