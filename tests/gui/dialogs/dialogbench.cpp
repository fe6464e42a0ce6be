/*
 * Builds the dialog tests' ground in a fixed order: the program look, then an isolated settings
 * store owned by the bench, then the plug-ins on request. shipped() aborts the run on empty bytes.
 */
#include "dialogbench.h"

#include "host/pluginmanager.h"
#include "isolatedsettings.h"
#include "programlook.h"
#include "testfiles.h"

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
    const QByteArray bytes = TestFiles::read(QStringLiteral(VOLTARIS_SOURCE_DIR "/resources/gui/") + name);
    if (bytes.isEmpty())
        qFatal("no %s", qPrintable(name));
    return bytes;
}
