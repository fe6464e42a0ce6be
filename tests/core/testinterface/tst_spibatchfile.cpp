// The SPI batch file: the reading rules line by line, refused files, and
// writing a batch and reading it back.

#include "testregistry.h"
#include "filesizelimit.h"
#include "testfiles.h"
#include "testinterfacefixtures.h"
#include "testinterface/spibatchfile.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Words print in hex without leading zeros and delays in decimal, joined with ", ". So the line
// "0a5f" shows as "word a5f".
QString describe(const QList<SpiBatchEntry> &entries)
{
    QStringList texts;
    for (const SpiBatchEntry &entry : entries)
        texts << (entry.kind == SpiBatchEntry::Delay ? QStringLiteral("delay %1").arg(entry.value)
                                                     : QStringLiteral("word %1").arg(entry.value, 0, 16));
    return texts.join(QStringLiteral(", "));
}

} // namespace

class TestSpiBatchFile : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir_.isValid()); }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("entries");
        // An empty file is accepted and yields no entries.
        QTest::newRow("empty file") << QByteArray() << "";
        QTest::newRow("words and delays") << QByteArray("0a5f\nDelay;25\n8c05\n") << "word a5f, delay 25, word 8c05";
        QTest::newRow("no line feed at the end") << QByteArray("0a5f\nDelay;25") << "word a5f, delay 25";
        QTest::newRow("Windows line ends") << QByteArray("0a5f\r\nDelay;25\r\n") << "word a5f, delay 25";
        // A delay whose value is not a number is read as a delay of 0 rather than refused.
        QTest::newRow("delay that is no number") << QByteArray("Delay;abc\n") << "delay 0";
        // Only the exact text "Delay" marks a delay. "delay;25" becomes a word with value 0.
        QTest::newRow("lower-case delay is a word") << QByteArray("delay;25\n") << "word 0";
        QTest::newRow("extra fields ignored") << QByteArray("0a5f;x\nDelay;7;9\n") << "word a5f, delay 7";
        // Empty fields are dropped before the line is read, so ";;0a5f" counts as the single field
        // "0a5f".
        QTest::newRow("empty fields dropped") << QByteArray(";;0a5f\nDelay;;30\n") << "word a5f, delay 30";
        // The explicit length 8 keeps the NUL and the text after it in the array. The reader stops
        // at the NUL.
        QTest::newRow("text after a NUL byte") << QByteArray("0a5f\0zz\n", 8) << "word a5f";
        // 5000 is the largest delay accepted and 0 the smallest.
        QTest::newRow("longest delay") << QByteArray("Delay;5000\nDelay;0\n") << "delay 5000, delay 0";
        QTest::newRow("largest and smallest word") << QByteArray("ffff\n0\n") << "word ffff, word 0";
    }

    void reading()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, entries);
        const QString path = dir_.filePath(QStringLiteral("batch.csv"));
        TestFiles::write(path, content);
        // The list starts with one word. A successful read replaces it entirely, which is why the
        // empty file row expects "".
        QList<SpiBatchEntry> read{{SpiBatchEntry::Word, 1}};
        QString error;
        QVERIFY2(SpiBatchFile::read(path, read, error), qPrintable(error));
        QCOMPARE(describe(read), entries);
    }

    // A refused file hands out nothing, not even the lines before the bad one.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // Rows are counted from 0, so the empty second line is row 1. An empty line is refused
        // even though an empty file is not.
        QTest::newRow("empty second line") << QByteArray("0a5f\n\n0001\n") << "Bad SPI batch file, error in row: 1";
        QTest::newRow("only separators") << QByteArray(";;\n") << "Bad SPI batch file, error in row: 0";
        QTest::newRow("delay without value") << QByteArray("Delay\n") << "Bad SPI batch file, error in row: 0";
        // 5001 is one past the longest delay, on row 2.
        QTest::newRow("delay too long") << QByteArray("0a5f\nDelay;25\nDelay;5001\n")
                                        << "Bad SPI batch file, error in row: 2";
        QTest::newRow("negative delay") << QByteArray("Delay;-1\n") << "Bad SPI batch file, error in row: 0";
        QTest::newRow("negative word") << QByteArray("0a5f\n-1\n") << "Bad SPI batch file, error in row: 1";
        QTest::newRow("word above 16 bits") << QByteArray("0a5f\nDelay;25\n10000\n")
                                            << "Bad SPI batch file, error in row: 2";
        // ffffffff needs 32 bits, far more than a word's 16, so it is refused rather than cut
        // down.
        QTest::newRow("word saved from a negative one") << QByteArray("ffffffff\n")
                                                        << "Bad SPI batch file, error in row: 0";
        // A value too big even for 64 bits is refused, not wrapped.
        QTest::newRow("word beyond 64 bits") << QByteArray("1ffffffffffffffff\n")
                                             << "Bad SPI batch file, error in row: 0";
    }

    void refusedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = dir_.filePath(QStringLiteral("bad.csv"));
        TestFiles::write(path, content);
        QList<SpiBatchEntry> read{{SpiBatchEntry::Word, 1}};
        QString error;
        QVERIFY(!SpiBatchFile::read(path, read, error));
        QCOMPARE(error, message);
        // After a refusal the list is exactly what it was before, not partly filled.
        QCOMPARE(describe(read), QStringLiteral("word 1"));
    }

    void missingFile()
    {
        const QString path = dir_.filePath(QStringLiteral("missing.csv"));
        QList<SpiBatchEntry> read;
        QString error;
        QVERIFY(!SpiBatchFile::read(path, read, error));
        // The message names the path and gives the system's reason.
        QCOMPARE(error, QStringLiteral("Cannot read file %1: No such file or directory").arg(path));
    }

    void writtenAndReadBack()
    {
        const QString path = dir_.filePath(QStringLiteral("saved.csv"));
        const QList<SpiBatchEntry> batch{{SpiBatchEntry::Word, 0x0a5f}, {SpiBatchEntry::Delay, 25},
                                         {SpiBatchEntry::Word, 0x8c05}, {SpiBatchEntry::Word, 0}};
        QString error;
        QVERIFY(SpiBatchFile::write(path, batch, error));
        // Words are padded to four hex digits, so 0 becomes 0000. Delays are written as Delay;n,
        // and every line ends with a line feed.
        QCOMPARE(TestFiles::read(path), QByteArray("0a5f\nDelay;25\n8c05\n0000\n"));
        QList<SpiBatchEntry> read;
        QVERIFY(SpiBatchFile::read(path, read, error));
        // Reading back gives the same kinds and values in the same order.
        QCOMPARE(read, batch);
    }

    void unwritableTarget()
    {
        const QString path = dir_.filePath(QStringLiteral("plain"));
        TestFiles::write(path, "a file, not a folder");
        QString error;
        QVERIFY(!SpiBatchFile::write(path + QStringLiteral("/batch.csv"), {{SpiBatchEntry::Word, 1}}, error));
        QVERIFY(!error.isEmpty());
    }

    void failedWriteKeepsOldFile()
    {
#ifdef Q_OS_UNIX
        const QString path = dir_.filePath(QStringLiteral("kept.csv"));
        QString error;
        QVERIFY(SpiBatchFile::write(path, {{SpiBatchEntry::Word, 0x1234}}, error));
        QList<SpiBatchEntry> many;
        // A hundred delays are more than the 64-byte limit below allows.
        for (int i = 0; i < 100; ++i)
            many << SpiBatchEntry{SpiBatchEntry::Delay, i};
        bool written = true;
        {
            // Scoped so the limit ends before the file is read back.
            const FileSizeLimit limit(64);
            written = SpiBatchFile::write(path, many, error);
        }
        QVERIFY(!written);
        // The failed write leaves the earlier single-word file exactly as it was.
        QCOMPARE(TestFiles::read(path), QByteArray("1234\n"));
#else
        QSKIP("needs a file size limit");
#endif
    }

private:
    QTemporaryDir dir_;
};

VOLTARIS_TEST_GUILESS_MAIN("spibatchfile", TestSpiBatchFile)
#include "tst_spibatchfile.moc"
