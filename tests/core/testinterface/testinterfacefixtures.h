#ifndef TESTINTERFACEFIXTURES_H
#define TESTINTERFACEFIXTURES_H

// Paths of the test-interface fixtures and of the descriptions the chips ship,
// and file helpers; shared by the core and the page's tests.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>

// While it exists, no file of this process may grow beyond `bytes`: a write
// past that fails (instead of raising SIGXFSZ) as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};
#endif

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

inline QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

#endif // TESTINTERFACEFIXTURES_H
