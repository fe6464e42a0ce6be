#include "dialogbench.h"

#include "host/pluginmanager.h"
#include "isolatedsettings.h"
#include "programlook.h"

#include <QFile>

DialogBench::DialogBench(Plugins plugins)
{
    applyProgramLook();
    settings_ = std::make_unique<IsolatedSettings>(IsolatedSettings::KeepIdentity());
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
