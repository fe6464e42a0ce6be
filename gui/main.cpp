/*
 * Starts the GUI: the identity, then start options and logging, then the main window and the event
 * loop, whose exit code main returns.
 */
#include "host/applicationidentity.h"
#include "host/logsetup.h"
#include "host/startoptionsparser.h"
#include "shell/qtmainwindow.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyApplicationIdentity();
    const std::unique_ptr<StartOptions> options(parseStartOptions(QCoreApplication::arguments()));
    setupLogging(*options);

    QtMainWindow window;
    window.show();
    return app.exec();
}
