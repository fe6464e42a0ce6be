/*
 * Wraps one chip's EEPROM object on a ScriptedProfile so that QTest data tables can drive a slot
 * by text. Each row compares the slot's result, the profile calls, the recorded waits and the code
 * and err outputs. perform parses the action and calls the slot with the object's own code and err
 * members, then renders the return value. addSlotColumns declares the table in a _data function,
 * and checkSlotRow, run in the matching test function, builds a fresh object per row so no answers
 * or waits carry over.
 */
#include "chipundertest.h"

#include "chipfactory.h"

#include <QStringList>
#include <QTest>

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString hexText(uint32_t value)
{
    // Pads only up to two digits and never cuts: 5 gives "0x05", 0x1234 gives "0x1234".
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

} // namespace

// The factory receives the addresses of profile_ and waitLog_, so both must exist before eeprom_.
// Member declaration order guarantees this, and create then overwrites waitLog_'s nullptr.
ChipUnderTest::ChipUnderTest(const QString &chip, int alternator)
    : profile_(ChipFactory::checksumOf(chip))
    , eeprom_(ChipFactory::create(chip, alternator, &profile_, &waitLog_))
{
}

QString ChipUnderTest::perform(const QString &action)
{
    const QStringList words = action.split(QLatin1Char(' '));
    const QString &slot = words.at(0);
    // A missing word gives an empty string and so 0. Base 0 lets "0xA5" parse as hex and "7" as
    // decimal, while a leading 0 means octal ("010" is 8).
    auto number = [&words](int i) { return words.value(i).toUInt(nullptr, 0); };
    IEEPROM &e = *eeprom_;
    if (slot == QLatin1String("enter_programming_mode"))
        return boolText(e.enter_programming_mode(code, err));
    if (slot == QLatin1String("exit_programming_mode"))
        return boolText(e.exit_programming_mode(code, err));
    if (slot == QLatin1String("select_address"))
        return boolText(e.select_address(int(number(1)), err));
    if (slot == QLatin1String("read_byte"))
        return hexText(e.read_byte(int(number(1)), err));
    if (slot == QLatin1String("read_row"))
        return hexText(e.read_row(int(number(1)), err));
    if (slot == QLatin1String("check_status"))
        return boolText(e.check_status(code, err));
    if (slot == QLatin1String("prepare_write"))
        return boolText(e.prepare_write(int(number(1)), err));
    if (slot == QLatin1String("write_byte"))
        return boolText(e.write_byte(int(number(1)), uint8_t(number(2)), err));
    if (slot == QLatin1String("write_row"))
        return boolText(e.write_row(int(number(1)), number(2), err));
    if (slot == QLatin1String("write_word"))
        return boolText(e.write_word(uint16_t(number(1)), err));
    if (slot == QLatin1String("wait_ready"))
        return boolText(e.wait_ready(code, err));
    // An unrecognised name yields this text, so the row's result comparison fails with a readable
    // value.
    return QStringLiteral("unknown slot");
}

void ChipUnderTest::addSlotColumns()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QList<int>>("waits");
    QTest::addColumn<int>("code");
    QTest::addColumn<long>("err");
}

void ChipUnderTest::checkSlotRow(const QString &chip)
{
    QFETCH(QString, action);
    QFETCH(QStringList, answers);
    QFETCH(QString, result);
    QFETCH(QStringList, calls);
    QFETCH(QList<int>, waits);
    QFETCH(int, code);
    QFETCH(long, err);

    ChipUnderTest under(chip);
    under.profile().answer(answers);
    // Starting err at -1 makes the comparison show whether the slot wrote err at all.
    under.err = -1;
    QCOMPARE(under.perform(action), result);
    QCOMPARE(under.profile().calls, calls);
    QCOMPARE(under.waits(), waits);
    // A row's code of -1 skips this check, because the slot's code output is not meaningful for
    // that row.
    if (code >= 0)
        QCOMPARE(int(under.code), code);
    QCOMPARE(under.err, err);
}
