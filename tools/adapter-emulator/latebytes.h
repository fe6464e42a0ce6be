#ifndef LATEBYTES_H
#define LATEBYTES_H

#include <QByteArray>
#include <QMap>
#include <QString>

// Bytes that reach the receive queue without the master asking for them, as a
// slave's late answer or a disturbance on the bus would: a rule "HEX@N" puts
// the bytes HEX into the queue right before the echo of the N-th WRITE request.
class LateBytes
{
public:
    // False when the rule text is malformed.
    bool addRule(const QString &rule);
    // The bytes that arrive before the echo of WRITE request number `write`
    // (counted from 1); empty when none do.
    QByteArray before(int write) const;

private:
    QMap<int, QByteArray> bytesAt_;
};

#endif // LATEBYTES_H
