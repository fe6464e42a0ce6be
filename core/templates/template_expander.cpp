/*
 * Turns a column template into a row's display text. The template is split at "%%%" and each part
 * is matched against one fixed pattern. The part's code is looked up through the row's
 * TemplateSource, which may also hide the part or show "-" for it. The source's zeroRule() and the
 * "x" flag decide whether a number prints as uppercase hex of at least two digits, in decimal, or
 * as the value's own text.
 */
#include "templates/template_expander.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const int kFirstDataCode = 259;
const int kLastDataCode = 266;
const int kUnknownCode = -1;        // no row kind knows a negative code

const QRegularExpression &partPattern()
{
    // Captures, in order: prefix, an optional "?", inner prefix, the decimal code, an optional "x"
    // for hex, inner suffix and suffix; for "a{?b{260x}c}d" these are "a", "?", "b", "260", "x",
    // "c", "d".
    static const QRegularExpression pattern(
        QStringLiteral("([^{]*)\\{(\\?{0,1})([^{]*)\\{(\\d+)(x{0,1})\\}([^}]*)\\}([^{]*)"));
    return pattern;
}

// A text counts as a number only when it is written in decimal digits.
bool readUnsigned(const QVariant &value, qulonglong &number)
{
    number = 0;
    if (!value.isValid())
        return false;
    if (value.type() == QVariant::String) {
        const QString text = value.toString();
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        if (!digits.match(text).hasMatch())
            return false;
        bool ok = false;
        number = text.toULongLong(&ok);
        return ok;
    }
    bool ok = false;
    number = value.toULongLong(&ok);
    return ok;
}

QString textForm(const QVariant &value)
{
    return value.isValid() ? value.toString() : QString();
}

QString hexForm(qulonglong number)
{
    // For example 10 gives "0A" and 300 gives "12C".
    return QString::number(number, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

QString formatValue(const QVariant &value, bool hex, bool zeroRule)
{
    qulonglong number = 0;
    const bool isNumber = readUnsigned(value, number);
    // With the zero rule only a nonzero number is formatted, while zero and texts print as their
    // own text; without it, hex formats the number read, which is 0 and so "00" for a text.
    if (zeroRule) {
        if (isNumber && number != 0)
            return hex ? hexForm(number) : QString::number(number);
        return textForm(value);
    }
    return hex ? hexForm(number) : textForm(value);
}

} // namespace

int dataByteIndexOfCode(int code)
{
    // For example 261 gives byte 2.
    return (code >= kFirstDataCode && code <= kLastDataCode) ? code - kFirstDataCode : -1;
}

QString expand_template(const QString &columnTemplate, TemplateSource &source)
{
    QString output;
    const QStringList parts = columnTemplate.split(QStringLiteral("%%%"));
    for (const QString &part : parts) {
        const QRegularExpressionMatch match = partPattern().match(part);
        if (!match.hasMatch())
            continue;
        const QString prefix = match.captured(1);
        const bool questionFlag = !match.captured(2).isEmpty();
        const QString innerPrefix = match.captured(3);
        bool codeOk = false;
        int code = match.captured(4).toInt(&codeOk);
        if (!codeOk)
            code = kUnknownCode;           // too long to be any known code: an empty value
        const bool hex = !match.captured(5).isEmpty();
        const QString innerSuffix = match.captured(6);
        const QString suffix = match.captured(7);

        if (source.hidesData(code))
            continue;
        QString inner;
        // The "-" replaces the inner prefix and suffix as well; the outer prefix and suffix stay.
        if (questionFlag && source.notYetReceived(code))
            inner = QStringLiteral("-");
        else
            inner = innerPrefix + formatValue(source.value(code), hex, source.zeroRule()) + innerSuffix;
        output += prefix + inner + suffix;
    }
    return output;
}
