// Saving a file whole: the content lands as given, and a save that cannot be
// completed leaves the older file as it was, with no partial file beside it.

#include "testregistry.h"
#include "files/wholefile.h"
#include "filesizelimit.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    void replacesTheContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("first line\nsecond line\n");
        QTest::newRow("binary") << QByteArray("\x00\xff\r\n\x7f", 5);
    }

    void replacesTheContent()
    {
        QFETCH(QByteArray, bytes);
        const QString path = dir_.filePath(QStringLiteral("saved.bin"));
        TestFiles::write(path, QByteArray(4096, 'o'));
        QString error;
        QVERIFY(WholeFile::write(path, bytes, &error));
        QCOMPARE(TestFiles::read(path), bytes);
    }

    void unwritablePlace()
    {
        const QString plain = dir_.filePath(QStringLiteral("plain"));
        TestFiles::write(plain, "a file, not a folder");
        QString error;
        QVERIFY(!WholeFile::write(plain + QStringLiteral("/saved.bin"), "content", &error));
        QVERIFY(!error.isEmpty());
    }

    // The disk fills up (here: a file size limit) during the save. Content
    // small enough to wait in a write buffer fails as surely as content
    // written at once.
    void failedWriteKeepsTheOlderFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("a few hundred bytes") << 500;
        QTest::newRow("beyond any write buffer") << 40000;
    }

    void failedWriteKeepsTheOlderFile()
    {
        QFETCH(int, size);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kept.bin"));
        TestFiles::write(path, "older content\n");
        QString error;
        bool written = true;
        {
            const FileSizeLimit limit(64);
            QVERIFY(limit.isSet());
            written = WholeFile::write(path, QByteArray(size, 'n'), &error);
        }
        QVERIFY(!written);
        QCOMPARE(TestFiles::read(path), QByteArray("older content\n"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.bin")});
    }

private:
    QTemporaryDir dir_;
};

VOLTARIS_TEST_GUILESS_MAIN("wholefile", TestWholeFile)
#include "tst_wholefile.moc"
