#include "consolerunner.h"

#include "pluginmanager.h"
#include "startoptions.h"

#include <QDebug>
#include <QTextStream>

ConsoleRunner::ConsoleRunner(StartOptions *options, QTextStream &out, QTextStream &err)
    : options(options)
    , out(out)
    , err(err)
{
}

int ConsoleRunner::run()
{
    if (options->getDeviceNames)
        listDeviceNames();
    return finish(ExitCode::Ok);
}

void ConsoleRunner::listDeviceNames()
{
    initPlugins();
    printListing(QStringLiteral("Device name(s):"), QStringLiteral("--device="),
                 PluginManager::instance()->get_device_names());
}

// Every action that needs plug-ins initialises the manager again.
void ConsoleRunner::initPlugins()
{
    PluginManager *manager = PluginManager::instance();
    manager->init();
    qDebug() << "Successfully loaded device plugin:" << manager->get_device_files();
    qDebug() << "Successfully loaded communication profiles:" << manager->get_communication_files();
}

// Each item with the option that selects it, e.g.: KVR2760 (use --device="KVR2760")
void ConsoleRunner::printListing(const QString &header, const QString &option, const QStringList &items)
{
    out << header << '\n';
    for (const QString &item : items)
        out << item << " (use " << option << '"' << item << "\")\n";
    out << '\n';
    out.flush();
}

int ConsoleRunner::finish(ExitCode code)
{
    const int result = static_cast<int>(code);
    qDebug() << "QuickRun return:" << result;
    err << result << '\n';
    err.flush();
    return result;
}
