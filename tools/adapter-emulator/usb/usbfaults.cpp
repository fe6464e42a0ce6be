/*
 * Parses fault rules of the form KIND=EFFECT@N and, as transfers happen, counts them per kind and
 * says which effect the current one gets. next increments before matching, so the first transfer
 * of a kind is position 1.
 */
#include "usbfaults.h"

#include <QMap>
#include <QRegularExpression>

namespace {

const QMap<QString, UsbFaults::Transfer> &transfers()
{
    static const QMap<QString, UsbFaults::Transfer> names {
        { QStringLiteral("control"), UsbFaults::Control },
        { QStringLiteral("bulk-out"), UsbFaults::BulkOut },
        { QStringLiteral("bulk-in"), UsbFaults::BulkIn },
    };
    return names;
}

const QMap<QString, UsbFaults::Effect> &effects()
{
    static const QMap<QString, UsbFaults::Effect> names {
        { QStringLiteral("stall"), UsbFaults::Stall },
        { QStringLiteral("io"), UsbFaults::IoError },
        { QStringLiteral("vanish"), UsbFaults::Vanish },
        { QStringLiteral("short"), UsbFaults::Short },
    };
    return names;
}

} // namespace

bool UsbFaults::addRule(const QString &rule)
{
    // Input is trimmed and lowercased first, so " Bulk-In=Short@2 " is accepted.
    static const QRegularExpression pattern(QStringLiteral("^([a-z-]+)=([a-z]+)@([0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(rule.trimmed().toLower());
    if (!match.hasMatch() || !transfers().contains(match.captured(1)) || !effects().contains(match.captured(2)))
        return false;
    Rule parsed;
    parsed.transfer = transfers().value(match.captured(1));
    parsed.effect = effects().value(match.captured(2));
    // toInt gives 0 when the digits overflow an int, which the position check then rejects.
    parsed.position = match.captured(3).toInt();
    // Short applies only to bulk IN, so e.g. control=short@1 is rejected.
    if (parsed.position < 1 || (parsed.effect == Short && parsed.transfer != BulkIn))
        return false;
    rules_.append(parsed);
    return true;
}

UsbFaults::Effect UsbFaults::next(Transfer transfer)
{
    // counts_ is indexed by the Transfer value, 0 to 2.
    const int count = ++counts_[transfer];
    // Rules are tried in the order added, so of two rules for the same kind and position the first
    // wins.
    for (const Rule &rule : rules_) {
        if (rule.transfer == transfer && rule.position == count)
            return rule.effect;
    }
    return None;
}
