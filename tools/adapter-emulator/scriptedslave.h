#ifndef SCRIPTEDSLAVE_H
#define SCRIPTEDSLAVE_H

#include "linslave.h"

#include <QHash>

// A stand-in slave that answers headers with fixed bytes per protected
// identifier, given as they go on the bus (data and checksum, right or wrong,
// of any length), and ignores what the master publishes.
class ScriptedSlave : public LinSlave
{
public:
    void setResponse(quint8 pid, const QByteArray &bytes);

    QByteArray onHeader(quint8 pid) override;
    void onFrame(const LinBusFrame &frame) override;
    void onGoToSleep() override;

private:
    QHash<quint8, QByteArray> responses_;
};

#endif // SCRIPTEDSLAVE_H
