#ifndef EEPROMFIELDSOURCE_H
#define EEPROMFIELDSOURCE_H

#include "eeprom/eeprom_cell_t.h"
#include "templates/template_expander.h"

#include <QSet>

// Template codes of an EEPROM field row: 276 value text, 277 raw value,
// 278 name, 279 decoded text (the raw value in decimal without a decoding).
// It remembers which codes a template asked for, since the field item's
// roles depend on them.
class EepromFieldSource : public TemplateSource
{
public:
    enum FieldCode { ValueTextCode = 276, RawValueCode = 277, NameCode = 278, DecodedTextCode = 279 };

    EepromFieldSource(const EEPROM_CELL_t &cell, const EEPROM_FIELD_t &field);
    QVariant value(int code) override;

    bool asked(int code) const;
    QString decodedText() const;

private:
    const EEPROM_CELL_t &cell;
    const EEPROM_FIELD_t &field;
    QSet<int> askedCodes;
};

#endif // EEPROMFIELDSOURCE_H
