#include "shell/guistartup.h"

#include "host/applicationidentity.h"
#include "host/logsetup.h"
#include "host/startoptionsparser.h"
#include "interfaces/startoptions.h"
#include "shell/qtmainwindow.h"

#include <QApplication>
#include <QDebug>
#include <QThreadPool>

namespace GuiStartup {

namespace {

// Both live until the process ends, which releases the plug-ins and the
// adapter: the window's destructor, which unloads the plug-ins, never runs.
StartOptions *startOptions = nullptr;
QtMainWindow *mainWindow = nullptr;

} // namespace

int run()
{
    applyApplicationIdentity();
    startOptions = parseStartOptions(QCoreApplication::arguments());
    setupLogging(*startOptions);
    mainWindow = new QtMainWindow(startOptions);
    mainWindow->show();
    return finish(QApplication::exec());
}

int finish(int loopResult)
{
    QThreadPool::globalInstance()->waitForDone();
    qDebug() << "Exit:" << loopResult;
    return loopResult;
}

} // namespace GuiStartup
