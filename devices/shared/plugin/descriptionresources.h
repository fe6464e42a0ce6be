#ifndef DESCRIPTIONRESOURCES_H
#define DESCRIPTIONRESOURCES_H

#include "files/xmldocumentreader.h"

#include <QDomElement>
#include <QString>

// The register descriptions a device plug-in carries as resources under
// ":/XML/", named from the chip's device code and design step. Finds the one
// that fits, parses it and checks its root element and version.
class DescriptionResources
{
public:
    // ":/XML/EEPROM_<devname><step>[_orvaccess].xml"
    static QString eepromName(const QString &devname, const QString &step, bool orvAccess);
    // ":/XML/LIN_<devname><step>_Reg<alternator number>_<configuration>.xml"
    static QString linName(const QString &devname, const QString &step,
                           int alternatorNumber, const QString &configuration);

    // The root element of an EEPROMContent (version "1.0" or "1.5") or HSFRFILE
    // description. A missing resource gives a null element and no error; a
    // description that cannot be used gives a null element and the reason in
    // `error`, translated in `context` where the text is translatable.
    static QDomElement readEeprom(const QString &resource, const char *context, QString *error);
    // The root element of a LinFrameDescription (version "1.0" or none), as above.
    static QDomElement readLin(const QString &resource, QString *error);

private:
    static bool parse(const QString &resource, QDomDocument *document, XmlDocumentReader::ParseError *error);
};

#endif // DESCRIPTIONRESOURCES_H
