#ifndef EEPROM_FIELD_T_H
#define EEPROM_FIELD_T_H

#include <QMap>
#include <QString>

// The bits of one EEPROM byte, the most a field holds.
constexpr int kBitsPerByte = 8;

// One bit field inside one EEPROM byte. Allocated by the description readers
// and shared by every model copy that shows it; nothing frees it.
struct EEPROM_FIELD_t {
    QString name;
    QString value_text;             // left empty by the readers
    quint8 position = 0;            // bit number of the field's lowest bit in its byte
    quint8 size = 0;                // width in bits
    bool cached = false;            // the user may choose a value for the field
    QMap<int, QString> decodings;   // display text per raw value; empty without a complete list
    bool editable = true;
    bool disabled = false;
    QString description;            // tool tip of the field row

    // The field's bits within its byte. A field lies in one byte, so widths of 0
    // or of more than 8 bits, and positions past bit 7, own no bits there.
    quint8 bit_mask() const;

    // How many bits the field holds in its byte: its width, cut at the byte's
    // top bit; 0 for a field that owns no bits there.
    int bit_width() const;

    // The field's current value, read from the byte that holds it.
    quint8 raw_value(quint8 byte) const;

    // The byte with the field's bits replaced by `raw` (cut to the field's
    // width); every other bit of the byte keeps its value.
    quint8 with_raw_value(quint8 byte, int raw) const;
};

#endif // EEPROM_FIELD_T_H
