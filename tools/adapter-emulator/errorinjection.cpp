/*
 * Parses error rules and, for every request, finds the first rule that fires. Rules keep their own
 * match counters across requests, so "@N" counts requests over the whole run.
 */
#include "errorinjection.h"

#include <QStringList>

bool ErrorInjection::addRule(const QString &rule)
{
    // lastIndexOf lets the prefix itself contain "=": "A=B=3" gives prefix "A=B" and status 3. A
    // rule with no "=" or an empty prefix is rejected.
    const int equals = rule.lastIndexOf(QLatin1Char('='));
    if (equals <= 0)
        return false;
    Rule parsed;
    parsed.prefix = rule.left(equals).trimmed().toUpper().toLatin1();
    const QStringList statusAndOccurrence = rule.mid(equals + 1).split(QLatin1Char('@'));
    bool statusOk = false;
    bool occurrenceOk = true;
    parsed.status = statusAndOccurrence.at(0).toInt(&statusOk);
    if (statusAndOccurrence.size() == 2)
        parsed.occurrence = statusAndOccurrence.at(1).toInt(&occurrenceOk);
    if (!statusOk || parsed.status <= 0 || !occurrenceOk || parsed.occurrence < 0
        || statusAndOccurrence.size() > 2)
        return false;
    rules_.append(parsed);
    return true;
}

int ErrorInjection::statusFor(const QByteArray &request)
{
    const QByteArray upper = request.toUpper();
    for (Rule &rule : rules_) {
        if (!upper.startsWith(rule.prefix))
            continue;
        // A rule's counter advances only when the loop reaches it, so a request claimed by an
        // earlier rule does not count for later ones. With "WRITE=4@2", the second WRITE gets "ERR
        // 4".
        ++rule.matches;
        if (rule.occurrence == 0 || rule.occurrence == rule.matches)
            return rule.status;
    }
    return 0;
}
