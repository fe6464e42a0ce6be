#include "eeprom/eepromdecodinglist.h"

namespace {
// 2^62 already exceeds any list a document can hold.
const int kWidestCountable = 62;
}

EepromDecodingList::EepromDecodingList(int size)
    : size(size)
{
}

void EepromDecodingList::add(int value, const QString &text)
{
    entries.append(qMakePair(value, text));
}

// Counted without listing every value, so absurd widths cost nothing.
bool EepromDecodingList::isComplete() const
{
    if (entries.isEmpty() || size < 0 || size > kWidestCountable)
        return false;
    return static_cast<quint64>(entries.size()) == (quint64(1) << size);
}

// Only asked of complete lists, whose width is countable.
bool EepromDecodingList::holds(int value) const
{
    return value >= 0 && static_cast<quint64>(value) < (quint64(1) << size);
}

QString EepromDecodingList::label(int value) const
{
    return QStringLiteral("0x") + QString::number(value, 16).rightJustified(size / 4, QLatin1Char('0'));
}

QMap<int, QString> EepromDecodingList::decodings() const
{
    QMap<int, QString> result;
    if (!isComplete())
        return result;
    for (const auto &entry : entries) {
        if (!holds(entry.first))
            continue;
        auto text = result.find(entry.first);
        if (text == result.end())
            text = result.insert(entry.first, label(entry.first));
        *text += QStringLiteral(" - ") + entry.second;
    }
    return result;
}
