#include "usbcontrolrequest.h"

#include <QStringList>

namespace {

QString hex(unsigned value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

QString outcomeText(UsbControlRequest::Outcome outcome)
{
    switch (outcome) {
    case UsbControlRequest::Stalled: return QStringLiteral(" (stalled)");
    case UsbControlRequest::Failed: return QStringLiteral(" (transfer error)");
    case UsbControlRequest::Gone: return QStringLiteral(" (device gone)");
    default: return QString();
    }
}

} // namespace

QString UsbControlRequest::text() const
{
    const QStringList fields { hex(requestType, 2), hex(request, 2), hex(value, 4), hex(index, 4), hex(length, 4),
                               meaning };
    return fields.join(QLatin1Char(' ')) + outcomeText(outcome);
}
