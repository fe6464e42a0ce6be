#include "applicationidentity.h"
#include "logsetup.h"
#include "startoptions.h"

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
