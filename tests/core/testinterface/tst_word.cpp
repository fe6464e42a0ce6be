// The test-interface word: register values, field values and the words of
// read and write commands.

#include "testregistry.h"
#include "testinterface/testinterfaceword.h"

#include <QtTest>

class TestWord : public QObject
{
    Q_OBJECT

private slots:
    void spiWord_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("subaddress");
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("word");
        // The address sits from bit 10 up (3 << 10 = 0x0C00, already in the value) and a write
        // sets the top bit: 0x0C05 | 0x8000 = 0x8C05.
        QTest::newRow("write register 3") << 0x0C05 << 3 << 0 << true << 0x8C05;
        QTest::newRow("read register 3") << 0x0C05 << 3 << 0 << false << 0x0C05;
        // The subaddress sits at bit 8: 1 << 10 = 0x400 and 2 << 8 = 0x200 are already in 0x067F,
        // and the write bit turns it into 0x867F.
        QTest::newRow("write subregister 1/2") << 0x067F << 1 << 2 << true << 0x867F;
        // The address bits come from the address argument: a value of 0 with address 5 gives 5 <<
        // 10 = 0x1400.
        QTest::newRow("never written, address 5") << 0 << 5 << 0 << false << 0x1400;
        // 31 << 10 = 0x7C00 and 3 << 8 = 0x300 together give 0x7F00.
        QTest::newRow("highest address and subaddress") << 0 << 31 << 3 << false << 0x7F00;
        // Beyond the word's address bits only the low 16 bits stay.
        QTest::newRow("address 33 read") << 0 << 33 << 0 << false << 0x8400;
        // 64 << 10 = 0x10000 lies above the low 16 bits and is dropped, leaving only 0x8000 |
        // 0x12.
        QTest::newRow("address 64 lost") << 0x12 << 64 << 0 << true << 0x8012;
    }

    void spiWord()
    {
        QFETCH(int, value);
        QFETCH(int, address);
        QFETCH(int, subaddress);
        QFETCH(bool, write);
        QFETCH(int, word);
        QCOMPARE(TestInterfaceWord::spiWord(value, address, subaddress, write), word);
    }

    // Only the low 10 bits of a value reach the fields; a field takes its
    // width of bits from its position.
    void fieldValue_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("field");
        // The low four bits of 0xFFFF give 15.
        QTest::newRow("low nibble of 0xFFFF") << 0xFFFF << 0 << 4 << 15;
        // 0x0600 has bit 9 (0x200) set, so the one-bit field there is 1.
        QTest::newRow("bit 9") << 0x0600 << 9 << 1 << 1;
        // All set bits of 0x7C00 lie at bit 10 or above, so the field reads 0.
        QTest::newRow("address bits do not reach") << 0x7C00 << 0 << 10 << 0;
        // A field of no bits always reads 0.
        QTest::newRow("size 0") << 0x3FF << 3 << 0 << 0;
        // Bits 2 and 3 of 0x0C0C are 0xC >> 2 = 3.
        QTest::newRow("middle bits") << 0x0C0C << 2 << 2 << 3;
    }

    void fieldValue()
    {
        QFETCH(int, value);
        QFETCH(int, position);
        QFETCH(int, size);
        QFETCH(int, field);
        QCOMPARE(TestInterfaceWord::fieldValue(value, position, size), field);
    }

    void registerValueJoinsAddressAndFields()
    {
        // Address 5 << 10 plus 0xFF cut to four bits at position 0, which is 15.
        QCOMPARE(TestInterfaceWord::registerValue(5, 0, TestInterfaceWord::fieldBits(0xFF, 0, 4)), 5 << 10 | 15);
        // Address 12 << 10 = 0x3000 and subaddress 2 << 8 = 0x200 make 0x3200. 0x7 cut to two bits
        // is 3, placed at bit 2 it is 0xC.
        QCOMPARE(TestInterfaceWord::registerValue(12, 2, TestInterfaceWord::fieldBits(0x7, 2, 2)), 0x3200 | 0xC);
    }

    void fits_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("fits");
        QTest::newRow("0 in 3 bits") << 0 << 3 << true;
        QTest::newRow("7 in 3 bits") << 7 << 3 << true;
        QTest::newRow("8 in 3 bits") << 8 << 3 << false;
        // A negative value fits no width.
        QTest::newRow("-1 in 3 bits") << -1 << 3 << false;
        // With a size of 0 only 0 fits.
        QTest::newRow("0 without a size") << 0 << 0 << true;
        QTest::newRow("1 without a size") << 1 << 0 << false;
        QTest::newRow("0xFFFF in 16 bits") << 0xFFFF << 16 << true;
    }

    void fits()
    {
        QFETCH(int, value);
        QFETCH(int, size);
        QFETCH(bool, fits);
        QCOMPARE(TestInterfaceWord::fits(value, size), fits);
    }

    void hexText()
    {
        // The width pads with zeros after a "0x" prefix, in lower case. A value wider than the
        // width is not cut.
        QCOMPARE(TestInterfaceWord::hexText(0x2, 0), QStringLiteral("0x2"));
        QCOMPARE(TestInterfaceWord::hexText(0xA5F, 4), QStringLiteral("0x0a5f"));
        QCOMPARE(TestInterfaceWord::hexText(0x12345, 4), QStringLiteral("0x12345"));
    }
};

VOLTARIS_TEST_GUILESS_MAIN("word", TestWord)
#include "tst_word.moc"
