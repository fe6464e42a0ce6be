#ifndef EMULATORSERVER_H
#define EMULATORSERVER_H

#include "emulatedline.h"
#include "emulatorconfig.h"
#include "requesthandler.h"
#include "tracelog.h"

#include <QLocalServer>
#include <QObject>

class QLocalSocket;

// Serves the adapter protocol on a Unix socket: any number of clients, one
// after another or at once, all talking to the same adapter.
class EmulatorServer : public QObject
{
    Q_OBJECT

public:
    explicit EmulatorServer(EmulatorConfig config, QObject *parent = nullptr);

    // Opens the trace file and starts listening; false with a reason otherwise.
    bool start(QString &error);

private:
    void accept();
    void serve(QLocalSocket *socket);

    EmulatorConfig config_;
    TraceLog trace_;
    EmulatedLine line_;
    RequestHandler handler_;
    QLocalServer server_;
};

#endif // EMULATORSERVER_H
