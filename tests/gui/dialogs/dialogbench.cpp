#include "dialogbench.h"

#include "host/applicationidentity.h"
#include "host/pluginmanager.h"
#include "isolatedsettings.h"

#include <QApplication>
#include <QFile>
#include <QFont>

DialogBench::DialogBench(Plugins plugins)
{
    applyApplicationIdentity();
    settings_ = std::make_unique<IsolatedSettings>(IsolatedSettings::KeepIdentity());
    // The offscreen platform has no theme and falls back to a 12-point font;
    // X11 without a desktop theme uses this one, as the program would.
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
    if (plugins == WithPlugins)
        PluginManager::instance()->init();
}

DialogBench::~DialogBench() = default;

QByteArray DialogBench::shipped(const QString &name)
{
    QFile file(QStringLiteral(VOLTARIS_SOURCE_DIR "/resources/gui/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no %s", qPrintable(name));
    return file.readAll();
}
