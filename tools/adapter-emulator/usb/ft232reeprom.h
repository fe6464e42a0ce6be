#ifndef FT232REEPROM_H
#define FT232REEPROM_H

#include <QString>
#include <QVector>

// The FT232R's 128-byte configuration EEPROM, as a factory-programmed chip
// holds it: USB ids, power settings and the three strings, with the checksum
// word last. The chip reads it word by word; addresses wrap at 64 words.
class Ft232rEeprom
{
public:
    struct Content {
        quint16 vendorId = 0x0403;
        quint16 productId = 0x6001;
        QString manufacturer;
        QString description;
        QString serial;
    };

    // `content` must fit().
    explicit Ft232rEeprom(const Content &content);

    // Whether the three strings fit beside the fixed fields.
    static bool fits(const Content &content);

    quint16 word(int address) const;

private:
    void putWord(int byteOffset, quint16 value);
    // Writes the string descriptor at `offset` and its pointer and length
    // bytes at `pointerOffset`; returns the offset after it.
    int putString(int pointerOffset, int offset, const QString &text);
    quint16 checksum() const;

    QVector<quint8> bytes_;
};

#endif // FT232REEPROM_H
