// The SPI test log: its header, and what selecting another log does.

#include "testregistry.h"
#include "testfiles.h"
#include "testinterfacefixtures.h"
#include "testinterface/spitestlog.h"

#include <QTemporaryDir>
#include <QtTest>

class TestTestLog : public QObject
{
    Q_OBJECT

private slots:
    void headerWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.csv"));
        // Earlier content, so the test can show that start replaces the file rather than appending
        // to it.
        TestFiles::write(path, "old content that is replaced\n");
        SpiTestLog log;
        QVERIFY(!log.isOpen());
        QVERIFY(log.start(path));
        QVERIFY(log.isOpen());
        // After start the file holds only the header line.
        QCOMPARE(TestFiles::read(path), QByteArray("Time;Type;SPI Send;SPI Receive\n"));
    }

    void secondLogClosesFirst()
    {
        QTemporaryDir dir;
        SpiTestLog log;
        QVERIFY(log.start(dir.filePath(QStringLiteral("first.csv"))));
        // Starting again while a log is open moves to the new file. The first file keeps just its
        // header.
        QVERIFY(log.start(dir.filePath(QStringLiteral("second.csv"))));
        QCOMPARE(log.fileName(), dir.filePath(QStringLiteral("second.csv")));
        QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("first.csv"))), QByteArray("Time;Type;SPI Send;SPI Receive\n"));
        QCOMPARE(TestFiles::read(dir.filePath(QStringLiteral("second.csv"))), QByteArray("Time;Type;SPI Send;SPI Receive\n"));
    }

    void failedStartLeavesNoLogOpen()
    {
        QTemporaryDir dir;
        SpiTestLog log;
        QVERIFY(log.start(dir.filePath(QStringLiteral("first.csv"))));
        // The folder "missing" does not exist, so start fails. Afterwards no log is open, not even
        // the first one, and errorString explains why.
        QVERIFY(!log.start(dir.filePath(QStringLiteral("missing/log.csv"))));
        QVERIFY(!log.isOpen());
        QVERIFY(!log.errorString().isEmpty());
    }
};

VOLTARIS_TEST_GUILESS_MAIN("testlog", TestTestLog)
#include "tst_testlog.moc"
