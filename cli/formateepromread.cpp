#include "formateepromread.h"

// The template is scanned from left to right with plain searches, each
// character looked at a bounded number of times, so a template of any size
// expands in time proportional to its length.

namespace {

const int kDefaultBase = 10;
const int kMaxDigits = 2;           // of a field number and of a base
const QString kField = QStringLiteral("field");
const QString kDoublePercent = QStringLiteral("%%");
const QString kIdPlaceholder = QStringLiteral("%id%");
const QString kValuePlaceholder = QStringLiteral("%value");
const QChar kPercent = QLatin1Char('%');
const QChar kBaseComma = QLatin1Char(',');

// One piece: "field", its number, "%%", its text and the closing "%%".
struct Piece {
    int start;                      // of "field"
    QString id;                     // the number as written
    int textStart;
    int textEnd;                    // where the closing "%%" begins
};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The end of up to kMaxDigits digits from `at`.
int digitsEnd(const QString &text, int at)
{
    int end = at;
    while (end < text.size() && end - at < kMaxDigits && isDigit(text.at(end)))
        ++end;
    return end;
}

// The first "%%" at or after `from` that no third "%" follows; -1 when there is none.
int closingAt(const QString &text, int from)
{
    for (int at = text.indexOf(kDoublePercent, from); at >= 0; at = text.indexOf(kDoublePercent, at + 1)) {
        if (at + kDoublePercent.size() == text.size() || text.at(at + kDoublePercent.size()) != kPercent)
            return at;
    }
    return -1;
}

// The first piece at or after `from`. When a piece's opening has no closing
// after it, no later opening has one either, so the search ends there.
bool nextPiece(const QString &text, int from, Piece &piece)
{
    for (int at = text.indexOf(kField, from); at >= 0; at = text.indexOf(kField, at + 1)) {
        const int idStart = at + kField.size();
        const int idEnd = digitsEnd(text, idStart);
        if (idEnd == idStart || !text.midRef(idEnd).startsWith(kDoublePercent))
            continue;
        const int textStart = idEnd + kDoublePercent.size();
        const int close = closingAt(text, textStart);
        if (close < 0)
            return false;
        piece = Piece{at, text.mid(idStart, idEnd - idStart), textStart, close};
        return true;
    }
    return false;
}

// QString::number only knows bases 2 to 36.
int baseOf(const QString &digits)
{
    bool ok = false;
    const int base = digits.toInt(&ok);
    return ok && base >= 2 && base <= 36 ? base : kDefaultBase;
}

QString replaceLastId(QString piece, const QString &id)
{
    const int at = piece.lastIndexOf(kIdPlaceholder);
    if (at >= 0)
        piece.replace(at, kIdPlaceholder.size(), id);
    return piece;
}

// The last "%value", an optional comma, up to two base digits and "%".
QString replaceLastValue(const QString &piece, quint32 word)
{
    for (int at = piece.lastIndexOf(kValuePlaceholder); at >= 0;
         at = at > 0 ? piece.lastIndexOf(kValuePlaceholder, at - 1) : -1) {
        int baseStart = at + kValuePlaceholder.size();
        if (baseStart < piece.size() && piece.at(baseStart) == kBaseComma)
            ++baseStart;
        const int baseEnd = digitsEnd(piece, baseStart);
        if (baseEnd < piece.size() && piece.at(baseEnd) == kPercent)
            return piece.left(at) + QString::number(word, baseOf(piece.mid(baseStart, baseEnd - baseStart)))
                   + piece.mid(baseEnd + 1);
    }
    return piece;
}

} // namespace

QString formatEepromRead(const QString &outputTemplate, const QList<quint32> &rowWords)
{
    QString expanded;
    int consumed = 0;
    Piece piece;
    // Every piece is at least "field0%%%%" long, so the search always moves on.
    while (nextPiece(outputTemplate, consumed, piece)) {
        const int field = piece.id.toInt();
        if (field >= 1 && field <= rowWords.size()) {
            const QString text = outputTemplate.mid(consumed, piece.start - consumed)
                                 + outputTemplate.mid(piece.textStart, piece.textEnd - piece.textStart);
            expanded += replaceLastValue(replaceLastId(text, piece.id), rowWords.at(field - 1));
        }
        consumed = piece.textEnd + kDoublePercent.size();
    }
    // A template without pieces gives an empty text.
    return consumed > 0 ? expanded + outputTemplate.mid(consumed) : QString();
}
