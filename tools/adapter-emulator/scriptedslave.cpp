/*
 * Answers each header with the bytes last set for its identifier; an identifier never set gets
 * empty bytes.
 */
#include "scriptedslave.h"

void ScriptedSlave::setResponse(quint8 pid, const QByteArray &bytes)
{
    responses_.insert(pid, bytes);
}

QByteArray ScriptedSlave::onHeader(quint8 pid)
{
    return responses_.value(pid);
}

void ScriptedSlave::onFrame(const LinBusFrame &)
{
}

void ScriptedSlave::onGoToSleep()
{
}
