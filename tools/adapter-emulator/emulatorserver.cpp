/*
 * Keeps one adapter for all clients. config_, trace_, line_ and handler_ are shared by every
 * socket, so requests from several clients interleave on one open flag, one receive queue and one
 * set of rule counters. Each complete request line is answered with exactly one reply line.
 */
#include "emulatorserver.h"

#include <QLocalSocket>

// Members are built in declaration order, so config_ already holds the moved-in slave when line_
// takes a reference to it.
EmulatorServer::EmulatorServer(EmulatorConfig config, QObject *parent)
    : QObject(parent)
    , config_(std::move(config))
    , line_(*config_.slave, trace_)
    , handler_(config_.identity, line_, config_.errors, config_.lateBytes, trace_)
{
    connect(&server_, &QLocalServer::newConnection, this, &EmulatorServer::accept);
}

bool EmulatorServer::start(QString &error)
{
    if (!config_.tracePath.isEmpty() && !trace_.open(config_.tracePath)) {
        error = QStringLiteral("cannot write the trace file \"%1\"").arg(config_.tracePath);
        return false;
    }
    // A socket file left behind by an earlier run would block listening.
    QLocalServer::removeServer(config_.socketPath);
    if (!server_.listen(config_.socketPath)) {
        error = QStringLiteral("cannot listen on \"%1\": %2").arg(config_.socketPath, server_.errorString());
        return false;
    }
    return true;
}

void EmulatorServer::accept()
{
    while (QLocalSocket *socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void EmulatorServer::serve(QLocalSocket *socket)
{
    // A request without its newline stays in the socket buffer until a later readyRead completes
    // it.
    while (socket->canReadLine()) {
        const QByteArray request = socket->readLine().trimmed();
        socket->write(handler_.handle(request) + '\n');
    }
    // The trace of a request is complete before its reply is out.
    trace_.flush();
    socket->flush();
}
