/*
 * Builds EEPROM groups from an EEPROMContent description: each Field element becomes a pooled
 * group, each Row element is packed into byte cells by an EepromRowPacker keyed by the row
 * address, and each Bits element becomes a pooled field with its decodings. The packer must make
 * room before a field is read, because the byte index that make_room returns turns the field's
 * row-wide position into a position within that byte. Every record comes from EepromRecordPool.
 */
#include "eeprom/eepromcontentreader.h"
#include "eeprom/eepromdecodinglist.h"
#include "eeprom/eepromrecordpool.h"
#include "eeprom/eepromrowpacker.h"

namespace {

// A missing or unparsable attribute yields 0, since toInt returns 0 on failure.
int decimal(const QDomElement &element, const QString &attribute)
{
    return element.attribute(attribute).toInt();
}

// Row addresses are hexadecimal, with or without "0x".
quint8 address(const QDomElement &rowElement)
{
    return static_cast<quint8>(rowElement.attribute(QStringLiteral("address")).toInt(nullptr, 16));
}

// Decodings count only when the list is complete, so a 2-bit field needs four decoding elements;
// fewer gives an empty map.
QMap<int, QString> decodings(const QDomElement &bitsElement, int size)
{
    EepromDecodingList list(size);
    for (QDomElement decoding = bitsElement.firstChildElement(QStringLiteral("decoding"));
         !decoding.isNull(); decoding = decoding.nextSiblingElement(QStringLiteral("decoding")))
        list.add(decimal(decoding, QStringLiteral("value")), decoding.text());
    return list.decodings();
}

} // namespace

QList<EEPROM_GROUP_t *> EepromContentReader::read(const QDomElement &root)
{
    QList<EEPROM_GROUP_t *> groups;
    for (QDomElement field = root.firstChildElement(QStringLiteral("Field"));
         !field.isNull(); field = field.nextSiblingElement(QStringLiteral("Field")))
        groups.append(read_group(field));
    return groups;
}

EEPROM_GROUP_t *EepromContentReader::read_group(const QDomElement &fieldElement)
{
    EEPROM_GROUP_t *group = EepromRecordPool::new_group();
    group->name = fieldElement.attribute(QStringLiteral("name"), QStringLiteral("X"));
    group->number = static_cast<quint8>(decimal(fieldElement, QStringLiteral("number")));
    for (QDomElement row = fieldElement.firstChildElement(QStringLiteral("Row"));
         !row.isNull(); row = row.nextSiblingElement(QStringLiteral("Row")))
        read_row(*group, row);
    return group;
}

void EepromContentReader::read_row(EEPROM_GROUP_t &group, const QDomElement &rowElement)
{
    EepromRowPacker packer(group, address(rowElement), 0);
    for (QDomElement bits = rowElement.firstChildElement(QStringLiteral("Bits"));
         !bits.isNull(); bits = bits.nextSiblingElement(QStringLiteral("Bits"))) {
        const quint8 size = static_cast<quint8>(decimal(bits, QStringLiteral("size")));
        const int byteIndex = packer.make_room(size);
        packer.add(read_field(bits, size, byteIndex));
    }
    // Stores the last byte, so a Row without any Bits still leaves one empty cell under byte key
    // 0.
    packer.finish();
}

// The position in the description counts from the row's lowest bit; the
// record's counts from the lowest bit of the field's own byte.
EEPROM_FIELD_t *EepromContentReader::read_field(const QDomElement &bitsElement, quint8 size, int byteIndex)
{
    EEPROM_FIELD_t *field = EepromRecordPool::new_field();
    field->name = bitsElement.attribute(QStringLiteral("name"), QStringLiteral("X"));
    const qint64 rowPosition = decimal(bitsElement, QStringLiteral("position"));
    // Example: position 10 in a row whose first byte is full gives byte index 1 and a byte
    // position of 10 - 8 = 2.
    field->position = static_cast<quint8>(rowPosition - qint64(kBitsPerByte) * byteIndex);
    field->size = size;
    field->cached = bitsElement.attribute(QStringLiteral("cached")) == QLatin1String("yes");
    field->description = bitsElement.attribute(QStringLiteral("description"));
    field->decodings = decodings(bitsElement, size);
    return field;
}
