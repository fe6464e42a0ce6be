#include "host/applicationidentity.h"
#include "host/logsetup.h"
#include "host/startoptionsparser.h"

#include <QApplication>
#include <QMainWindow>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyApplicationIdentity();
    const std::unique_ptr<StartOptions> options(parseStartOptions(QCoreApplication::arguments()));
    setupLogging(*options);

    QMainWindow window;
    window.show();
    return app.exec();
}
