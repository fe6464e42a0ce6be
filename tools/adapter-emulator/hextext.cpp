#include "hextext.h"

namespace HexText {

bool decode(const QByteArray &text, QByteArray &bytes)
{
    // fromHex skips what is not a digit; a round trip shows whether anything was.
    const QByteArray decoded = QByteArray::fromHex(text);
    if (decoded.toHex().compare(text, Qt::CaseInsensitive) != 0)
        return false;
    bytes = decoded;
    return true;
}

QString number(unsigned value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace HexText
