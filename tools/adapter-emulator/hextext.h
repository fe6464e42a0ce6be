#ifndef HEXTEXT_H
#define HEXTEXT_H

#include <QByteArray>
#include <QString>

// Hexadecimal text: bytes written as pairs without separators (either case
// read), and numbers as the trace and the logs show them.
namespace HexText {
// False when the text is not whole pairs of hexadecimal digits.
bool decode(const QByteArray &text, QByteArray &bytes);
// `value` in upper-case hexadecimal, padded with zeros to `digits`: "0A", "809C".
QString number(unsigned value, int digits);
} // namespace HexText

#endif // HEXTEXT_H
