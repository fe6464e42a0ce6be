/*
 * Formats a control request as one trace line: fixed-width hexadecimal fields, the meaning, and a
 * marker for a failed outcome.
 */
#include "usbcontrolrequest.h"

#include "hextext.h"

#include <QStringList>

QString UsbControlRequest::text() const
{
    const QStringList fields { HexText::number(requestType, 2), HexText::number(request, 2), HexText::number(value, 4),
                               HexText::number(index, 4), HexText::number(length, 4), meaning };
    return fields.join(QLatin1Char(' ')) + outcomeText(outcome);
}

QString UsbControlRequest::outcomeText(Outcome outcome)
{
    switch (outcome) {
    case Stalled: return QStringLiteral(" (stalled)");
    case Failed: return QStringLiteral(" (transfer error)");
    case Gone: return QStringLiteral(" (device gone)");
    // Done takes this branch, so a completed request ends with its meaning.
    default: return QString();
    }
}
