// Opening a file the user named: only a regular file is opened, anything else
// is refused at once, without opening it.

#include "testregistry.h"
#include "files/userfile.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

enum class Kind { Regular, LinkToRegular, Fifo, Socket, DeviceNode, Directory, Missing };

// Makes a file of `kind` in `dir` and returns its path.
QString makeFile(const QTemporaryDir &dir, Kind kind)
{
    // Every kind uses the same name inside the temporary directory, so one path leads to whatever
    // was made there; Missing creates nothing.
    const QString path = dir.filePath(QStringLiteral("named"));
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::Regular:
        TestFiles::write(path, "content\n");
        break;
    case Kind::LinkToRegular:
        TestFiles::write(dir.filePath(QStringLiteral("target")), "content\n");
        // The link points to a regular file with the same content, so opening through the link
        // must succeed and read "content\n".
        QFile::link(dir.filePath(QStringLiteral("target")), path);
        break;
    case Kind::Fifo:
        ::mkfifo(native.constData(), 0600);
        break;
    case Kind::Socket: {
        // Kept bound while the test runs: the socket file stays after close().
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // This copies the path together with its terminating NUL, so the temporary path must fit
        // the fixed size of sun_path.
        std::memcpy(address.sun_path, native.constData(), native.size() + 1);
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address));
        ::close(fd);
        break;
    }
    case Kind::DeviceNode:
        // The device case uses /dev/null, which exists on POSIX systems, instead of creating a
        // node inside the directory.
        return QStringLiteral("/dev/null");
    case Kind::Directory:
        QDir(dir.path()).mkdir(QStringLiteral("named"));
        break;
    case Kind::Missing:
        break;
    }
    return path;
}

} // namespace

// Q_DECLARE_METATYPE lets Kind be used as a QTest data column.
Q_DECLARE_METATYPE(Kind)

class TestUserFile : public QObject
{
    Q_OBJECT

private slots:
    void opensOnlyRegularFiles_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("error");
        QTest::newRow("regular file") << Kind::Regular << true << "";
        QTest::newRow("link to a regular file") << Kind::LinkToRegular << true << "";
        QTest::newRow("FIFO") << Kind::Fifo << false << "Not a regular file";
        QTest::newRow("socket") << Kind::Socket << false << "Not a regular file";
        QTest::newRow("device node") << Kind::DeviceNode << false << "Not a regular file";
        // A directory and a missing path each get their own message, while the other refused kinds
        // share "Not a regular file".
        QTest::newRow("directory") << Kind::Directory << false << "file to open is a directory";
        QTest::newRow("missing") << Kind::Missing << false << "No such file or directory";
    }

    void opensOnlyRegularFiles()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, opened);
        QFETCH(QString, error);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(makeFile(dir, kind));

        QString reason;
        // On success the reason stays empty, as the rows that open expect.
        QCOMPARE(UserFile::open(file, QIODevice::ReadOnly | QIODevice::Text, &reason), opened);

        // A refused file must be left closed, not opened and then closed.
        QCOMPARE(file.isOpen(), opened);
        QCOMPARE(reason, error);
        if (opened)
            QCOMPARE(file.readAll(), QByteArray("content\n"));
    }
};

VOLTARIS_TEST_GUILESS_MAIN("userfile", TestUserFile)
#include "tst_userfile.moc"
