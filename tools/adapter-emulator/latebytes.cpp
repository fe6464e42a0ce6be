/*
 * Collects late-byte rules by WRITE number for the request handler to look up before each echo.
 */
#include "latebytes.h"

#include "hextext.h"

#include <QStringList>

bool LateBytes::addRule(const QString &rule)
{
    const QStringList parts = rule.split(QLatin1Char('@'));
    QByteArray bytes;
    bool numberOk = false;
    const int write = parts.value(1).toInt(&numberOk);
    if (parts.size() != 2 || !numberOk || write < 1 || !HexText::decode(parts.at(0).toLatin1(), bytes)
        || bytes.isEmpty())
        return false;
    // Rules for the same N join in the order given: "AA@2" and "BB@2" put AABB before the second
    // write.
    bytesAt_[write] += bytes;
    return true;
}

QByteArray LateBytes::before(int write) const
{
    return bytesAt_.value(write);
}
