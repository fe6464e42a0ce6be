#ifndef ERRORINJECTION_H
#define ERRORINJECTION_H

#include <QByteArray>
#include <QString>
#include <QVector>

// Driver failures on request. A rule "PREFIX=STATUS" answers every request that
// starts with PREFIX (case ignored) with "ERR STATUS"; "PREFIX=STATUS@N" only
// the N-th such request. The first rule that fires decides.
class ErrorInjection
{
public:
    // False when the rule text is malformed.
    bool addRule(const QString &rule);
    // The status to answer `request` with, or 0 to serve it.
    int statusFor(const QByteArray &request);

private:
    struct Rule {
        QByteArray prefix;
        int status = 0;
        int occurrence = 0;   // 0: every match
        int matches = 0;
    };
    QVector<Rule> rules_;
};

#endif // ERRORINJECTION_H
