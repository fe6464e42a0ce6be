#ifndef DIALOGBENCH_H
#define DIALOGBENCH_H

#include <QByteArray>
#include <QString>

#include <memory>

class IsolatedSettings;

// What the dialog tests stand on: the application identity the programs set,
// a settings store of their own and the font the program shows on a desktop
// without a theme. Create it in initTestCase().
class DialogBench
{
public:
    enum Plugins { WithoutPlugins, WithPlugins };

    // WithPlugins loads the build's plug-in files through the plug-in manager.
    explicit DialogBench(Plugins plugins = WithoutPlugins);
    ~DialogBench();

    // The bytes of a text the program carries, as the source tree holds it
    // (resources/gui/<name>); the test fails when it is missing.
    static QByteArray shipped(const QString &name);

private:
    std::unique_ptr<IsolatedSettings> settings_;
};

#endif // DIALOGBENCH_H
