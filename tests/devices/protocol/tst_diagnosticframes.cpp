// EEPROM access of the KVR2745_2 through LIN diagnostic frames, on a scripted
// profile: command and answer encoding, row reads with busy re-polls, row
// writes with their bound, entry and exit.
#include "testregistry.h"
#include "chipundertest.h"
#include "logcapture.h"

#include <protocol/linspianswer.h>
#include <protocol/linspicommand.h>

#include <QRegularExpression>
#include <QtTest>

namespace {

// Every ChipUnderTest here is built for this chip, and the scripted answers and hand-written
// frames below assume its node address and checksum.
const QString chip = QStringLiteral("KVR2745_2");

// Master requests with NAD 0x46 and the classic checksum, written out by hand.
const QString readRow3 = QStringLiteral("send 3C 4600000083000006 30");
// By the layout that commandEncoding checks, 8E is a read of row 14: bit 7 is set in every
// expected command byte, and the row sits in the low nibble.
const QString readCheckRow = QStringLiteral("send 3C 460000008E000006 25");
// The two entry frames carry fixed data rather than a row value; entryAndExit expects them after
// two go-to-sleep calls and before the row-14 check read.
const QString entry1 = QStringLiteral("send 3C 460000008EA5A516 C9");
const QString entry2 = QStringLiteral("send 3C 46000000AF5A5A16 3F");
// Only the exit flag differs from a read of row 0: 0x10 in the command byte turns 80 into 90.
const QString exitCommand = QStringLiteral("send 3C 4600000090000006 23");
// Worked example: 0x2BEEF puts its low 16 bits, BEEF, in the middle bytes, and its bit 17 into
// 0x40 of the command byte, so 0x80 | 0x40 | 5 gives C5; the last byte 16 instead of 06 marks the
// write.
const QString writeRow5 = QStringLiteral("send 3C 46000000C5BEEF16 2F");      // 0x2BEEF
// This is the same command as writeRow5 with the write flag cleared; a write sends it when the
// chip echoes a different row.
const QString pollRow5 = QStringLiteral("send 3C 46000000C5BEEF06 3F");       // write flag clear
const QString writeRow0 = QStringLiteral("send 3C 4600000080012316 FE");      // 0x123
// Only bits 0-17 of 0xFFFFFFFF survive: the middle bytes are FFFF, bits 16 and 17 give 0x20 and
// 0x40, and 0x80 | 0x60 | 7 gives E7.
const QString writeRow7Masked = QStringLiteral("send 3C 46000000E7FFFF16 BB"); // 0xFFFFFFFF
// This fetches the slave response without a new request; every re-poll in the tables is just this
// call.
const QString fetch = QStringLiteral("receive 7D");

// A slave response: the chip's NAD, three bytes, the value and the status byte.
QString answer(uint32_t value, uint8_t status)
{
    // The value is padded to six hex digits and the status to two, so any value up to 0xFFFFFF
    // yields the eight data bytes that answerDecoding parses: answer(0x1ABCD, 0x30) gives
    // 4600000001ABCD30, which is echo 3 with no flag.
    return QStringLiteral("46000000%1%2")
        .arg(value, 6, 16, QLatin1Char('0'))
        .arg(status, 2, 16, QLatin1Char('0'));
}

// Appends count copies of lines in order, so times(3, {readRow3, fetch}) lists six calls; a count
// of zero or less gives an empty list.
QStringList times(int count, const QStringList &lines)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all += lines;
    return all;
}

// Returns count equal waits in milliseconds; for example, waits(4, 50) stands for four full
// requests, each followed by a 50 ms wait.
QList<int> waits(int count, int milliseconds)
{
    return QList<int>() << QVector<int>(count, milliseconds).toList();
}

} // namespace

// Each _data slot fills a QtTest table, and its test slot runs once per row. The rows passed to
// ChipUnderTest::checkSlotRow give, in order, the action, the scripted answers, the expected
// result text, the expected profile calls and waits, a code, and an err.
class DiagnosticFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void commandEncoding_data();
    void commandEncoding();
    void answerDecoding_data();
    void answerDecoding();
    void readRow_data();
    void readRow();
    void writeRow_data();
    void writeRow();
    void entryAndExit_data();
    void entryAndExit();
    void byteWiseSlotsSendNothing_data();
    void byteWiseSlotsSendNothing();
    void messages_data();
    void messages();
    void failedSendSkipsTheWaitAndTheFetch();
    void unsentWriteCommandFailsTheWrite();
    void unsentEntryFrameFailsTheAttempt_data();
    void unsentEntryFrameFailsTheAttempt();
    void nodeAddressAndChecksumModelFromSetFrameIds();
};

// Expected bytes are upper-case hex. The row address sits in the low nibble of the first byte,
// exit adds 0x10 there, data bits 16 and 17 become 0x20 and 0x40, the next two bytes are data bits
// 8-15 and 0-7, and the write flag turns the last byte from 06 into 16.
void DiagnosticFrameTest::commandEncoding_data()
{
    QTest::addColumn<uint32_t>("data");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("exitFlag");
    QTest::addColumn<int>("writeFlag");
    QTest::addColumn<QString>("bytes");

    QTest::newRow("read row 0") << 0u << 0 << 0 << 0 << "80000006";
    QTest::newRow("read row 15") << 0u << 15 << 0 << 0 << "8F000006";
    QTest::newRow("exit") << 0u << 0 << 1 << 0 << "90000006";
    QTest::newRow("write 0x2BEEF to row 5") << 0x2BEEFu << 5 << 0 << 1 << "C5BEEF16";
    // 0x10000 has only bit 16, which lands on 0x20: 0x80 | 0x20 | 1 gives A1.
    QTest::newRow("data bit 16 into c0 bit 5") << 0x10000u << 1 << 0 << 1 << "A1000016";
    QTest::newRow("only bits 0-17 are sent") << 0xFFFFFFFFu << 7 << 0 << 1 << "E7FFFF16";
    // Address 0x1F encodes like 15: its bit 4 is dropped instead of reaching the exit bit 0x10.
    QTest::newRow("address keeps to four bits") << 0u << 0x1F << 0 << 0 << "8F000006";
}

void DiagnosticFrameTest::commandEncoding()
{
    QFETCH(uint32_t, data);
    QFETCH(int, address);
    QFETCH(int, exitFlag);
    QFETCH(int, writeFlag);
    QFETCH(QString, bytes);

    LinspiCommand command;
    command.data = data;
    command.address = uint8_t(address);
    command.exit_flag = uint8_t(exitFlag);
    command.write_flag = uint8_t(writeFlag);
    // The four encoded bytes are turned into upper-case hex so that they compare directly with the
    // table text.
    const std::array<uint8_t, 4> encoded = command.encode();
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(encoded.data()), 4).toHex().toUpper(),
             bytes.toLatin1());
}

// In a full frame the last byte holds the echo in its high nibble and the four flags in its low
// nibble, bit 3 first as in the flags column; the three bytes before it form the value.
void DiagnosticFrameTest::answerDecoding_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("data");
    QTest::addColumn<uint32_t>("value");
    QTest::addColumn<int>("echo");
    QTest::addColumn<QString>("flags");   // low voltage, unstable a, unstable b, busy

    QTest::newRow("value and echo") << 8 << "4600000012345670" << 0x123456u << 7 << "0000";
    QTest::newRow("low voltage") << 8 << "46000000000000F8" << 0u << 15 << "1000";
    QTest::newRow("unstable a") << 8 << "46000000000000F4" << 0u << 15 << "0100";
    QTest::newRow("unstable b") << 8 << "46000000000000F2" << 0u << 15 << "0010";
    QTest::newRow("busy") << 8 << "46000000FFFFFF01" << 0xFFFFFFu << 0 << "0001";
    // With size 5 only the first five bytes count, and the last four of them (AB CD EF 3F) are
    // decoded: value 0xABCDEF, echo 3 and all four flags.
    QTest::newRow("last four of a short frame") << 5 << "46ABCDEF3F000000" << 0xABCDEFu << 3
                                                << "1111";
    // Fewer than four bytes leave every field zero even though the data array still holds the same
    // bytes.
    QTest::newRow("below four bytes: all zero") << 3 << "46ABCDEF3F000000" << 0u << 0 << "0000";
}

void DiagnosticFrameTest::answerDecoding()
{
    QFETCH(int, size);
    QFETCH(QString, data);
    QFETCH(uint32_t, value);
    QFETCH(int, echo);
    QFETCH(QString, flags);

    // The whole hex string is copied into data whatever size says, so the short-frame rows show
    // that decode goes by size and not by content.
    LIN_FRAME_t frame(LinFrameTx);
    frame.size = uint8_t(size);
    const QByteArray bytes = QByteArray::fromHex(data.toLatin1());
    for (int i = 0; i < bytes.size(); ++i)
        frame.data[i] = uint8_t(bytes.at(i));
    const LinspiAnswer decoded = LinspiAnswer::decode(frame);
    QCOMPARE(decoded.value, value);
    QCOMPARE(int(decoded.echo), echo);
    // The flags are joined in the column's order so that a single compare shows which flag
    // differs.
    const QString actual = QString::number(decoded.low_voltage_flag)
        + QString::number(decoded.unstable_a) + QString::number(decoded.unstable_b)
        + QString::number(decoded.busy_flag);
    QCOMPARE(actual, flags);
}

void DiagnosticFrameTest::readRow_data()
{
    ChipUnderTest::addSlotColumns();
    // Status 0x30 is echo 3 with no flag, and 0x31 is the same echo with the busy flag.
    const QString value = answer(0x01ABCD, 0x30);
    const QString busy = answer(0x01ABCD, 0x31);
    const QStringList request {readRow3, fetch};
    auto row = [](const char *name, const QStringList &answers, const QString &result,
                  const QStringList &calls, const QList<int> &waits, long err) {
        // Every row reads row 3 and passes -1 in the code column.
        QTest::newRow(name) << "read_row 3" << answers << result << calls << waits << -1 << err;
    };

    // A read sends the request and fetches after 50 ms. A busy answer is re-polled with a bare
    // fetch after 10 ms, up to five times.
    row("answer at once", {value}, "0x1ABCD", request, {50}, 0);
    row("busy twice, then the value", {busy, busy, value}, "0x1ABCD",
        request + QStringList {fetch, fetch}, {50, 10, 10}, 0);
    // Five busy answers use up all five re-polls, and the sixth answer is still taken: one
    // request, six fetches, and waits of 50 ms then 10 ms five times.
    row("ready on the fifth re-poll", QStringList(QVector<QString>(5, busy).toList()) << value,
        "0x1ABCD", request + times(5, {fetch}), QList<int> {50} + waits(5, 10), 0);
    // With a sixth busy answer no further re-poll follows, so the result is 0x00 with err 1.
    row("still busy after five re-polls fails", QVector<QString>(6, busy).toList(), "0x00",
        request + times(5, {fetch}), QList<int> {50} + waits(5, 10), 1);
    // 0x36 is echo 3 with both unstable flags set: the value is still returned and err stays 0.
    row("unstable content keeps the value", {answer(0x00F00D, 0x36)}, "0xF00D", request, {50}, 0);
    // 0x38 is echo 3 with low voltage: the value is returned but err becomes 5.
    row("low voltage keeps the value with err 5", {answer(0x3FFFF, 0x38)}, "0x3FFFF", request,
        {50}, 5);
    // A missing answer costs a whole new request. Three examined failures end the read, yet a
    // fourth request still goes out, which is why the next row's value is never used.
    row("silent chip: four requests", {}, "0x00", times(4, request), waits(4, 50), 1);
    row("two silent, then the value", {"-", "-", value}, "0x1ABCD", times(3, request),
        waits(3, 50), 0);
    row("the fourth answer is not looked at", {"-", "-", "-", value}, "0x00", times(4, request),
        waits(4, 50), 1);
    // As the row names say, the script markers "-", "!4" and "~" give no answer, a failed fetch
    // and a wrong checksum; each of these costs a full request like silence does.
    row("a failed fetch is a failed attempt", {"!4", value}, "0x1ABCD", times(2, request),
        waits(2, 50), 0);
    row("a wrong checksum is a failed attempt", {"~" + value, value}, "0x1ABCD", times(2, request),
        waits(2, 50), 0);
    // After a busy re-poll, a missing answer falls back to a full request with its 50 ms wait, not
    // to another bare fetch.
    row("a re-poll without answer asks anew", {busy, "-", value}, "0x1ABCD",
        request + QStringList {fetch} + request, {50, 10, 50}, 0);
}

void DiagnosticFrameTest::readRow()
{
    ChipUnderTest::checkSlotRow(chip);
}

// A write sends its command and fetches at once with no wait; each later fetch waits 10 ms. After
// 20 re-polls, that is 21 fetches, it gives up with err 1.
void DiagnosticFrameTest::writeRow_data()
{
    ChipUnderTest::addSlotColumns();
    // done is echo 5 with no flag, busy is echo 5 with the busy flag, and otherRow is echo 3.
    const QString done = answer(0x2BEEF, 0x50);
    const QString busy = answer(0, 0x51);
    const QString otherRow = answer(0, 0x30);
    auto row = [](const char *name, const QString &action, const QStringList &answers,
                  const QString &result, const QStringList &calls, const QList<int> &waits,
                  long err) {
        QTest::newRow(name) << action << answers << result << calls << waits << -1 << err;
    };
    const QString write5 = QStringLiteral("write_row 5 0x2BEEF");

    row("echo at once", write5, {done}, "true", {writeRow5, fetch}, {}, 0);
    row("busy, then the echo: fetched again", write5, {busy, busy, done}, "true",
        {writeRow5, fetch, fetch, fetch}, {10, 10}, 0);
    // An echo of another row triggers pollRow5, with the write flag clear, before the next fetch;
    // the row is not written again.
    row("another row: asked again without writing", write5, {otherRow, done}, "true",
        {writeRow5, fetch, pollRow5, fetch}, {10}, 0);
    // Once another row has been echoed, every later poll is pollRow5, and a busy answer in between
    // is still met with a bare fetch.
    row("the write flag stays clear", write5, {otherRow, busy, otherRow, done}, "true",
        {writeRow5, fetch, pollRow5, fetch, fetch, pollRow5, fetch}, {10, 10, 10}, 0);
    row("only bits 0-17 are sent", "write_row 7 0xFFFFFFFF", {answer(0x3FFFF, 0x70)}, "true",
        {writeRow7Masked, fetch}, {}, 0);
    row("a failed fetch counts as one re-poll", write5, {"!4", done}, "true",
        {writeRow5, fetch, fetch}, {10}, 0);
    row("a wrong checksum counts as one re-poll", write5, {"~" + done, done}, "true",
        {writeRow5, fetch, fetch}, {10}, 0);
    // 0x58 is echo 5 with the low-voltage flag, so the write reports false with err 5 even though
    // the row echoed.
    row("low voltage at the end: not written", write5, {busy, answer(0, 0x58)}, "false",
        {writeRow5, fetch, fetch}, {10}, 5);
    row("silent chip: 20 re-polls, then false", write5, {}, "false",
        QStringList {writeRow5} + times(21, {fetch}), waits(20, 10), 1);
    // Row 0 checks that a missing answer is not taken as an echo of row 0.
    row("silent chip at row 0 is no echo of row 0", "write_row 0 0x123", {}, "false",
        QStringList {writeRow0} + times(21, {fetch}), waits(20, 10), 1);
    row("busy for ever", write5, QVector<QString>(21, busy).toList(), "false",
        QStringList {writeRow5} + times(21, {fetch}), waits(20, 10), 1);
    // When every answer echoes another row, each of the 20 re-polls is pollRow5 followed by a
    // fetch.
    row("another row for ever", write5, QVector<QString>(21, otherRow).toList(), "false",
        QStringList {writeRow5, fetch} + times(20, {pollRow5, fetch}), waits(20, 10), 1);
}

void DiagnosticFrameTest::writeRow()
{
    ChipUnderTest::checkSlotRow(chip);
}

void DiagnosticFrameTest::entryAndExit_data()
{
    ChipUnderTest::addSlotColumns();
    // Entry is two go-to-sleep calls and the two entry frames, then the row-14 check read with its
    // 50 ms wait.
    const QStringList start {"sleep", "sleep", entry1, entry2};
    const QStringList check {readCheckRow, fetch};
    const QString enter = QStringLiteral("enter_programming_mode");

    // Entry holds when the check answer echoes 14 (E in the high nibble), even with an unstable
    // flag as in the next row.
    QTest::newRow("entered") << enter << QStringList {answer(0, 0xE0)} << "true" << start + check
                             << QList<int> {50} << int(EEPROM::programming_mode_entered) << 0L;
    QTest::newRow("unstable, still entered") << enter << QStringList {answer(0, 0xE2)} << "true"
        << start + check << QList<int> {50} << int(EEPROM::programming_mode_entered) << 0L;
    // Echo 5 instead of 14 fails the entry with code programming_mode_failed but leaves err at 0.
    QTest::newRow("another echo") << enter << QStringList {answer(0, 0x50)} << "false"
        << start + check << QList<int> {50} << int(EEPROM::programming_mode_failed) << 0L;
    QTest::newRow("low voltage") << enter << QStringList {answer(0, 0xE8)} << "false"
        << start + check << QList<int> {50} << int(EEPROM::low_voltage) << 5L;
    // Silence repeats only the check read, four times, and not the sleep or entry frames.
    QTest::newRow("silent chip") << enter << QStringList() << "false" << start + times(4, check)
        << waits(4, 50) << int(EEPROM::programming_mode_failed) << 1L;
    // Exit sends the exit command and then sleeps; it fetches and waits for nothing.
    QTest::newRow("exit") << "exit_programming_mode" << QStringList() << "true"
        << QStringList {exitCommand, "sleep"} << QList<int>()
        << int(EEPROM::programming_mode_left) << 0L;
}

void DiagnosticFrameTest::entryAndExit()
{
    ChipUnderTest::checkSlotRow(chip);
}

void DiagnosticFrameTest::byteWiseSlotsSendNothing_data()
{
    ChipUnderTest::addSlotColumns();
    // On this chip the byte-wise slots make no call and no wait and give fixed results; each row
    // passes -1 as err.
    auto row = [](const char *action, const QString &result, int code) {
        QTest::newRow(action) << action << QStringList() << result << QStringList()
                              << QList<int>() << code << -1L;
    };
    row("select_address 3", "true", -1);
    row("read_byte 0", "0x00", -1);
    row("check_status", "true", EEPROM::status_ok);
    row("prepare_write 3", "true", -1);
    row("write_byte 1 0x12", "true", -1);
    row("write_word 0x1234", "true", -1);
    row("wait_ready", "true", EEPROM::ready);
}

void DiagnosticFrameTest::byteWiseSlotsSendNothing()
{
    ChipUnderTest::checkSlotRow(chip);
}

// Only the captured lines that start with prefix are compared, so lines of other kinds cannot
// disturb the check; an empty list requires that no line with that prefix appear.
void DiagnosticFrameTest::messages_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("lines");

    // A silent read logs three numbered failures, one for each examined answer; the fourth request
    // adds no line.
    QTest::newRow("silent read") << "read_row 3" << QStringList() << "debug: Response"
        << QStringList {"debug: Response failure issue #1 occured!",
                        "debug: Response failure issue #2 occured!",
                        "debug: Response failure issue #3 occured!"};
    QTest::newRow("unstable content") << "read_row 3" << QStringList {answer(1, 0x34)}
        << "debug: EEPROM content" << QStringList {"debug: EEPROM content not stable!"};
    // The warning shows the echo that came back, here 5; a silent chip shows 0.
    QTest::newRow("entry: another echo") << "enter_programming_mode"
        << QStringList {answer(0, 0x50)} << "warning: "
        << QStringList {"warning: Programming Mode enter failed! Address:\t0x0005"};
    QTest::newRow("entry: silent") << "enter_programming_mode" << QStringList() << "warning: "
        << QStringList {"warning: Programming Mode enter failed! Address:\t0x0000"};
    QTest::newRow("entry: low voltage warns nothing") << "enter_programming_mode"
        << QStringList {answer(0, 0xE8)} << "warning: " << QStringList();
    QTest::newRow("a row read logs no LINSPI line") << "read_row 3"
        << QStringList {answer(1, 0x30)} << "debug: EEPROM LINSPI" << QStringList();
}

void DiagnosticFrameTest::messages()
{
    QFETCH(QString, action);
    QFETCH(QStringList, answers);
    QFETCH(QString, prefix);
    QFETCH(QStringList, lines);

    ChipUnderTest under(chip);
    under.profile().answer(answers);
    // The capture is created before perform so that it sees every line the action logs.
    LogCapture log;
    under.perform(action);
    QCOMPARE(log.lines().filter(QRegularExpression("^" + QRegularExpression::escape(prefix))), lines);
}

void DiagnosticFrameTest::failedSendSkipsTheWaitAndTheFetch()
{
    ChipUnderTest under(chip);
    // The first send reports 4. The read then resends the request without waiting or fetching, so
    // only one 50 ms wait and one fetch follow, and err ends at 0.
    under.profile().failNextSends({4});
    under.profile().answer(answer(0x42, 0x30));
    QCOMPARE(under.eeprom().read_row(3, under.err), 0x42u);
    QCOMPARE(under.profile().calls, (QStringList {readRow3, readRow3, fetch}));
    QCOMPARE(under.waits(), QList<int> {50});
    QCOMPARE(under.err, 0L);
}

// A chip that did not get the write may still answer with the row's echo.
void DiagnosticFrameTest::unsentWriteCommandFailsTheWrite()
{
    ChipUnderTest under(chip);
    // After the failed send no fetch happens, even though the scripted answer would echo row 5,
    // and the send's 4 becomes err.
    under.profile().failNextSends({4});
    under.profile().answer(answer(0x2BEEF, 0x50));
    QVERIFY(!under.eeprom().write_row(5, 0x2BEEF, under.err));
    QCOMPARE(under.profile().calls, QStringList {writeRow5});
    QCOMPARE(under.err, 4L);
}

// The attempt ends at the frame that did not go out; the entry check is not
// asked, whatever the chip would answer.
void DiagnosticFrameTest::unsentEntryFrameFailsTheAttempt_data()
{
    // Each list gives the results of successive sends, 0 for success; the failing send still
    // appears as the last entry of calls.
    QTest::addColumn<QList<long>>("sends");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("first go-to-sleep") << QList<long> {4} << QStringList {"sleep"};
    QTest::newRow("second go-to-sleep") << QList<long> {0, 4} << QStringList {"sleep", "sleep"};
    QTest::newRow("first entry command") << QList<long> {0, 0, 4}
                                         << QStringList {"sleep", "sleep", entry1};
    QTest::newRow("second entry command") << QList<long> {0, 0, 0, 4}
                                          << QStringList {"sleep", "sleep", entry1, entry2};
}

void DiagnosticFrameTest::unsentEntryFrameFailsTheAttempt()
{
    QFETCH(QList<long>, sends);
    QFETCH(QStringList, calls);

    ChipUnderTest under(chip);
    under.profile().failNextSends(sends);
    // This answer would confirm the entry, yet it is never fetched.
    under.profile().answer(answer(0, 0xE0));
    QVERIFY(!under.eeprom().enter_programming_mode(under.code, under.err));
    QCOMPARE(under.profile().calls, calls);
    QCOMPARE(int(under.code), int(EEPROM::programming_mode_failed));
}

// The LINSPI line shows the node address and the three bytes after it.
void DiagnosticFrameTest::nodeAddressAndChecksumModelFromSetFrameIds()
{
    // Index 1 gives NAD 0x47, and with the NAD one higher the classic checksum of the exit frame
    // is one lower, 22 instead of 23.
    ChipUnderTest second(chip, 1);
    LogCapture log;
    second.eeprom().exit_programming_mode(second.code, second.err);
    QCOMPARE(second.profile().calls.at(0), QStringLiteral("send 3C 4700000090000006 22"));
    // The debug line must end with exactly the NAD and the three bytes after it, in bracketed hex.
    QVERIFY2(QRegularExpression(R"(^debug: EEPROM LINSPI\(\d+\):\tTX=\[0x47\]\[0x00\]\[0x00\]\[0x00\]$)")
                 .match(log.lines().value(0)).hasMatch(),
             qPrintable(log.lines().value(0)));

    ChipUnderTest enhanced(chip);
    // With these frame ids the same exit data with NAD 0x46 gets checksum E6 instead of 23.
    enhanced.eeprom().set_frame_ids(0xE9, 0x55, 1, 0x46);
    enhanced.eeprom().exit_programming_mode(enhanced.code, enhanced.err);
    QCOMPARE(enhanced.profile().calls.at(0), QStringLiteral("send 3C 4600000090000006 E6"));
}

VOLTARIS_TEST_GUILESS_MAIN("diagnosticframes", DiagnosticFrameTest)
#include "tst_diagnosticframes.moc"
