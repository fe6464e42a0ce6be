/*
 * Answers template codes for one field row from the field record and the current value of its
 * cell, and notes every code asked.
 */
#include "eeprom/eepromfieldsource.h"

EepromFieldSource::EepromFieldSource(const EEPROM_CELL_t &cell, const EEPROM_FIELD_t &field)
    : cell(cell), field(field)
{
}

QVariant EepromFieldSource::value(int code)
{
    // Recorded before the switch, so codes this source does not answer count as asked too.
    askedCodes.insert(code);
    switch (code) {
    case ValueTextCode:
        return field.value_text;
    case RawValueCode:
        return int(field.raw_value(cell.value));
    case NameCode:
        return field.name;
    case DecodedTextCode:
        return decodedText();
    default:
        return QVariant();
    }
}

bool EepromFieldSource::asked(int code) const
{
    return askedCodes.contains(code);
}

QString EepromFieldSource::decodedText() const
{
    const int raw = field.raw_value(cell.value);
    return field.decodings.value(raw, QString::number(raw));
}
