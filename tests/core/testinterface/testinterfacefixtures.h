#ifndef TESTINTERFACEFIXTURES_H
#define TESTINTERFACEFIXTURES_H

// Paths of the test-interface fixtures and of the descriptions the chips ship;
// shared by the core and the page's tests.

#include <QDir>
#include <QString>
#include <QStringList>

inline QString fixturePath(const QString &name)
{
    return QStringLiteral(VOLTARIS_TEST_DATA_DIR "/") + name;
}

// Descriptions broken in one way each, which the reader refuses.
inline QString brokenDescriptionsFolder()
{
    return QStringLiteral(VOLTARIS_SOURCE_DIR "/tests/core/testinterface/data/broken");
}

// Every TEST_INTERFACE_*.xml below resources/, one per device plug-in.
inline QStringList shippedDescriptions()
{
    QStringList paths;
    const QDir resources(QStringLiteral(VOLTARIS_SOURCE_DIR "/resources"));
    for (const QString &plugin : resources.entryList({QStringLiteral("plugin*")}, QDir::Dirs)) {
        const QDir folder(resources.filePath(plugin));
        for (const QString &file : folder.entryList({QStringLiteral("TEST_INTERFACE_*.xml")}, QDir::Files))
            paths << folder.filePath(file);
    }
    return paths;
}

#endif // TESTINTERFACEFIXTURES_H
