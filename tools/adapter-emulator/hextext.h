#ifndef HEXTEXT_H
#define HEXTEXT_H

#include <QByteArray>

// Bytes written as hexadecimal pairs without separators, either case.
namespace HexText {
// False when the text is not whole pairs of hexadecimal digits.
bool decode(const QByteArray &text, QByteArray &bytes);
} // namespace HexText

#endif // HEXTEXT_H
