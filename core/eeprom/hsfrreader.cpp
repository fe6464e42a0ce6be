/*
 * Builds the single OPTION group from an HSFR register description: each SFR under the first BLOCK
 * is packed into one row whose key is RPAGE and whose first byte key is RMAP, and each BITS
 * becomes a pooled field located by BLOC and decoded by its CODING list. Unlike the EEPROMContent
 * reader, field positions are kept as given, and the byte index that make_room returns is not used
 * to adjust them.
 */
#include "eeprom/hsfrreader.h"
#include "eeprom/eepromdecodinglist.h"
#include "eeprom/eepromrecordpool.h"
#include "eeprom/eepromrowpacker.h"

namespace {

// A missing child element gives an empty string, so its number reads as 0.
QString childText(const QDomElement &parent, const QString &tag)
{
    return parent.firstChildElement(tag).text();
}

int childDecimal(const QDomElement &parent, const QString &tag)
{
    return childText(parent, tag).toInt();
}

QStringList childTexts(const QDomElement &parent, const QString &tag)
{
    QStringList texts;
    for (QDomElement child = parent.firstChildElement(tag); !child.isNull();
         child = child.nextSiblingElement(tag))
        texts.append(child.text());
    return texts;
}

} // namespace

EEPROM_GROUP_t *HsfrReader::read(const QDomElement &root)
{
    EEPROM_GROUP_t *group = EepromRecordPool::new_group();
    group->name = QStringLiteral("OPTION");
    // Without a BLOCK element the loop finds no SFR, and the group stays empty.
    const QDomElement block = root.firstChildElement(QStringLiteral("BLOCK"));
    for (QDomElement sfr = block.firstChildElement(QStringLiteral("SFR")); !sfr.isNull();
         sfr = sfr.nextSiblingElement(QStringLiteral("SFR")))
        read_register(*group, sfr);
    return group;
}

// Sections of one register share RPAGE and differ in RMAP, so they become
// the bytes of one row. Field positions stay as BLOC gives them.
void HsfrReader::read_register(EEPROM_GROUP_t &group, const QDomElement &sfrElement)
{
    const quint8 page = static_cast<quint8>(childDecimal(sfrElement, QStringLiteral("RPAGE")));
    const quint8 map = static_cast<quint8>(childDecimal(sfrElement, QStringLiteral("RMAP")));
    EepromRowPacker packer(group, page, map);
    for (QDomElement bits = sfrElement.firstChildElement(QStringLiteral("BITS")); !bits.isNull();
         bits = bits.nextSiblingElement(QStringLiteral("BITS"))) {
        EEPROM_FIELD_t *field = read_field(bits);
        packer.make_room(field->size);
        packer.add(field);
    }
    packer.finish();
}

EEPROM_FIELD_t *HsfrReader::read_field(const QDomElement &bitsElement)
{
    EEPROM_FIELD_t *field = EepromRecordPool::new_field();
    field->name = childText(bitsElement, QStringLiteral("BSNAM"));
    field->description = childText(bitsElement, QStringLiteral("BLNAM"));
    // Every HSFR field is marked cached, so the user may choose its value.
    field->cached = true;
    read_location(*field, childText(bitsElement, QStringLiteral("BLOC")));
    const QDomElement coding = bitsElement.firstChildElement(QStringLiteral("CODING"));
    // Without a CODING element the field keeps an empty decodings map.
    if (!coding.isNull())
        field->decodings = read_coding(coding, field->size);
    return field;
}

// "hi:lo" spans bits lo to hi; a single number is a one-bit field.
void HsfrReader::read_location(EEPROM_FIELD_t &field, const QString &bloc)
{
    const int colon = bloc.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        field.position = static_cast<quint8>(bloc.toInt());
        field.size = 1;
        return;
    }
    // Example: "7:4" gives position 4 and size 7 - 4 + 1 = 4.
    const qint64 high = bloc.left(colon).toInt();
    const qint64 low = bloc.mid(colon + 1).toInt();
    field.position = static_cast<quint8>(low);
    field.size = static_cast<quint8>(high - low + 1);
}

// The n-th CSNAM names the value of the n-th CVAL.
QMap<int, QString> HsfrReader::read_coding(const QDomElement &codingElement, int size)
{
    const QStringList values = childTexts(codingElement, QStringLiteral("CVAL"));
    const QStringList names = childTexts(codingElement, QStringLiteral("CSNAM"));
    EepromDecodingList list(size);
    for (int i = 0; i < values.size(); ++i)
        list.add(values.at(i).mid(1).toInt(nullptr, 2), names.value(i));
    return list.decodings();
}
