// The chip image file: its text format, what is refused, and saving.
#include "testregistry.h"
#include "chips/chipimage.h"

#include <QtTest>

class ChipImageTest : public QObject
{
    Q_OBJECT

private slots:
    void readsRowsAndComments();
    void refusesMalformedText_data();
    void refusesMalformedText();
    void missingFileGivesEmptyRows();
    void saveWritesEveryRow_data();
    void saveWritesEveryRow();
    void unwritableImageFails();
    void rowsKeepTheirWidth();
};

void ChipImageTest::readsRowsAndComments()
{
    // The text covers a comment-only line, an empty line, lower-case hex with a trailing comment,
    // and leading spaces with a tab as separator; all of it must parse.
    ChipImage image(4, 16);
    QString error;
    QVERIFY2(image.parse(QStringLiteral("# a chip\n\n01 abcd   # lower case\n  03\tFFFF\n"), error), qPrintable(error));
    QCOMPARE(image.row(0), 0u);
    QCOMPARE(image.row(1), 0xABCDu);
    // Row 2 is never named in the text, so it keeps its starting value of zero.
    QCOMPARE(image.row(2), 0u);
    QCOMPARE(image.row(3), 0xFFFFu);
    // Row 4 is past the last of the four rows, and row() gives 0 for it rather than failing.
    QCOMPARE(image.row(4), 0u);
}

// Every case must make parse fail, and the reason only has to appear somewhere in the error text,
// so the messages can carry more than these fragments.
void ChipImageTest::refusesMalformedText_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("value missing") << 16 << QStringLiteral("00\n") << QStringLiteral("line 1: expected");
    QTest::newRow("three words") << 16 << QStringLiteral("00 12 34\n") << QStringLiteral("line 1: expected");
    QTest::newRow("not hexadecimal") << 16 << QStringLiteral("00 1234\nzz 1234\n") << QStringLiteral("line 2: expected");
    // Row addresses run from 00 to one less than the row count, so 04 is refused in a 4-row image.
    QTest::newRow("row outside") << 16 << QStringLiteral("04 0000\n") << QStringLiteral("not one of the 4 rows");
    // 0x10000 needs 17 bits, one more than the width; for 18 bits the largest value is 0x3FFFF, so
    // 0x40000 is the first one refused.
    QTest::newRow("too wide for 16 bits") << 16 << QStringLiteral("00 10000\n") << QStringLiteral("wider than 16");
    QTest::newRow("too wide for 18 bits") << 18 << QStringLiteral("00 40000\n") << QStringLiteral("wider than 18");
    // A repeated row address is refused even when the values differ, and the error points at the
    // second occurrence.
    QTest::newRow("row twice") << 16 << QStringLiteral("01 1\n01 2\n") << QStringLiteral("line 2: row 01 given twice");
}

void ChipImageTest::refusesMalformedText()
{
    QFETCH(int, bits);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    ChipImage image(4, bits);
    QString error;
    QVERIFY(!image.parse(text, error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// A file that does not exist loads as all-zero rows without being created, and save later writes
// to the path that load remembered.
void ChipImageTest::missingFileGivesEmptyRows()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.txt"));
    ChipImage image(4, 16);
    QString error;
    QVERIFY(image.load(path, error));
    QCOMPARE(image.row(2), 0u);
    QVERIFY(!QFile::exists(path));
    image.setRow(2, 0x1234);
    QVERIFY2(image.save(error), qPrintable(error));
    ChipImage again(4, 16);
    QVERIFY(again.load(path, error));
    QCOMPARE(again.row(2), 0x1234u);
}

// The expected text is a header naming the row count and width, then every row as a two-digit
// address and a value padded to the width: 4 hex digits for 16 bits, 5 for 18.
void ChipImageTest::saveWritesEveryRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("text");
    QTest::newRow("16-bit rows") << 4 << 16
                                 << QStringLiteral("# EEPROM image: 4 rows of 16 bits, row address and value in "
                                                   "hexadecimal\n00 0000\n01 00AB\n02 0000\n03 FFFF\n");
    QTest::newRow("18-bit rows") << 3 << 18
                                 << QStringLiteral("# EEPROM image: 3 rows of 18 bits, row address and value in "
                                                   "hexadecimal\n00 00000\n01 000AB\n02 3FFFF\n");
}

void ChipImageTest::saveWritesEveryRow()
{
    QFETCH(int, rows);
    QFETCH(int, bits);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.txt"));
    ChipImage image(rows, bits);
    QString error;
    QVERIFY(image.load(path, error));
    image.setRow(1, 0xAB);
    // 0xFFFFFFFF is cut down to the row width, which gives FFFF for 16 bits and 3FFFF for 18.
    image.setRow(rows - 1, 0xFFFFFFFF);
    QVERIFY2(image.save(error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), text);
    // The directory holds only image.txt after saving, so save leaves no other file beside the
    // image.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("image.txt") });
}

void ChipImageTest::unwritableImageFails()
{
    QTemporaryDir dir;
    ChipImage image(4, 16);
    QString error;
    QVERIFY(!image.load(dir.path(), error));   // a folder is no image
    // A path in a folder that does not exist loads like any missing file; only save fails.
    QVERIFY(image.load(dir.filePath(QStringLiteral("missing/image.txt")), error));
    QVERIFY(!image.save(error));
    QVERIFY(error.contains(QStringLiteral("cannot write")));
}

// setRow masks to the width: 0xFFFFFF becomes 0x3FFFF for 18 bits. Row 8 of 8 and row -1 lie
// outside the image, so the write to row 8 is dropped and reads back 0.
void ChipImageTest::rowsKeepTheirWidth()
{
    ChipImage image(8, 18);
    image.setRow(7, 0xFFFFFF);
    QCOMPARE(image.row(7), 0x3FFFFu);
    image.setRow(8, 1);
    QCOMPARE(image.row(8), 0u);
    QVERIFY(!image.hasRow(-1));
}

VOLTARIS_TEST_GUILESS_MAIN("chipimage", ChipImageTest)
#include "tst_chipimage.moc"
