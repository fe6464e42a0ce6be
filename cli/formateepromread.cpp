#include "formateepromread.h"

#include <QRegularExpression>

namespace {

const int kDefaultBase = 10;
const QString kIdPlaceholder = QStringLiteral("%id%");

// Capture 1: text up to the piece, 2: field number, 3: the piece's text.
const QRegularExpression &piecePattern()
{
    static const QRegularExpression pattern(QStringLiteral("(.*?)field([0-9]{1,2})%%(.*?)%%(?!%)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// Greedy around the placeholder, so it finds the last one.
const QRegularExpression &valuePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(.*)%value,?([0-9]{0,2})%(.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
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

QString replaceLastValue(const QString &piece, quint32 word)
{
    const QRegularExpressionMatch match = valuePattern().match(piece);
    if (!match.hasMatch())
        return piece;
    return match.captured(1) + QString::number(word, baseOf(match.captured(2))) + match.captured(3);
}

} // namespace

QString formatEepromRead(const QString &outputTemplate, const QList<quint32> &rowWords)
{
    QString expanded;
    QString tail;
    QRegularExpressionMatch match = piecePattern().match(outputTemplate);
    // Every match is at least "field0%%%%" long, so the search always moves on.
    while (match.hasMatch()) {
        const QString id = match.captured(2);
        const int field = id.toInt();
        if (field >= 1 && field <= rowWords.size()) {
            const QString piece = replaceLastId(match.captured(1) + match.captured(3), id);
            expanded += replaceLastValue(piece, rowWords.at(field - 1));
        }
        tail = outputTemplate.mid(match.capturedEnd());
        match = piecePattern().match(outputTemplate, match.capturedEnd());
    }
    return expanded + tail;
}
