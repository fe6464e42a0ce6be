/*
 * Supplies a field's name, current value, decoded text and running statistics to the template
 * expander. The value is read from the referenced frame at each call, and the statistic codes
 * change the field itself.
 */
#include "lin/linfieldtemplatesource.h"

#include <QString>

LinFieldTemplateSource::LinFieldTemplateSource(const LIN_FRAME_t &frame, LIN_FIELD_t &field)
    : m_frame(frame)
    , m_field(field)
{
}

QVariant LinFieldTemplateSource::value(int code)
{
    const uint8_t current = m_frame.field_value(m_field);
    switch (code) {
    case ValueTextCode:
        return QString::fromStdString(m_field.value_text);
    case ValueCode:
        return int(current);
    case NameCode:
        return QString::fromStdString(m_field.name);
    case DecodedCode:
        return decodedText(current);
    case MinCode:
        // Min and max are updated for 1-bit fields too, but only wider fields show them; a value
        // missing from the list shows as empty text.
        if (current < m_field.min)
            m_field.min = current;
        return m_field.size < 2 ? QString() : decodedText(m_field.min);
    case MaxCode:
        if (current > m_field.max)
            m_field.max = current;
        return m_field.size < 2 ? QString() : decodedText(m_field.max);
    case CountCode:
        if (m_field.size != 1)
            return QString();
        // Each CountCode expansion with the bit set adds one, so expanding it twice in one refresh
        // counts twice.
        if (current != 0)
            ++m_field.count;
        return int(m_field.count);
    default:
        return QVariant();
    }
}

QString LinFieldTemplateSource::decodedText(int fieldValue) const
{
    const auto entry = m_field.decodings.find(fieldValue);
    return entry == m_field.decodings.end() ? QString() : QString::fromStdString(entry->second);
}
