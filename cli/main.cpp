#include "consolerunner.h"

#include "host/applicationidentity.h"
#include "host/logsetup.h"
#include "host/startoptionsparser.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    applyApplicationIdentity();
    const std::unique_ptr<StartOptions> options(parseStartOptions(QCoreApplication::arguments()));
    setupLogging(*options);

    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setCodec("UTF-8");
    err.setCodec("UTF-8");
    return ConsoleRunner(options.get(), out, err).run();
}
