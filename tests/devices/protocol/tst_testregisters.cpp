// EEPROM access of KVR2730, KVR2745 and KVR2760 through test registers, on a
// scripted profile: the frames of every slot, retries, polling and entry.
#include "testregistry.h"
#include "chipundertest.h"
#include "logcapture.h"
#include "wire.h"

#include <chips/eepromkvr2760.h>

#include <QRegularExpression>
#include <QtTest>

#include <sys/resource.h>

using namespace Wire;

namespace {

const QStringList registerChips {"KVR2730", "KVR2745", "KVR2760"};

// Exact match on the name; the tables branch on it because KVR2760 expects other frames than the
// other two chips: another abort write in wait_ready, a read-back in select_address, and another
// resting-state write and another entered state on entry.
bool isKvr2760(const QString &chip)
{
    return chip == QLatin1String("KVR2760");
}

} // namespace

// Each `_data` slot fills a QTest table and its partner runs one row of it. The slot tables share
// their columns through addSlotColumns and their checks through ChipUnderTest::checkSlotRow, so
// their rows differ only in the values passed to addSlotRow.
class TestRegisterTest : public QObject
{
    Q_OBJECT

private slots:
    void writingSlots_data();
    void writingSlots();
    void reads_data();
    void reads();
    void selectAddress_data();
    void selectAddress();
    void waitReady_data();
    void waitReady();
    void checkStatus_data();
    void checkStatus();
    void entry_data();
    void entry();
    void entryWarning_data();
    void entryWarning();
    void silentReadMessagesAreNumbered_data();
    void silentReadMessagesAreNumbered();
    void linspiDebugLines();
    void identifiersFollowTheAlternatorAndSetFrameIds_data();
    void identifiersFollowTheAlternatorAndSetFrameIds();
    void unsentFramesFailTheirSlot_data();
    void unsentFramesFailTheirSlot();
    void waitMsSpinsForTheTime();

private:
    // Columns of every slot table below.
    static void addSlotColumns();
    // By default a row has no waits, code -1 and err 0, so callers pass only what a row changes.
    static void addSlotRow(const QString &chip, const QString &name, const QString &action,
                           const QStringList &answers, const QString &result,
                           const QStringList &calls, const QList<int> &waits = {},
                           int code = -1, long err = 0);
    // Runs the current row's action on its chip and checks everything.
    static void runSlotRow();
};

// The chip column comes first because addSlotRow streams the chip before the values for the
// columns ChipUnderTest adds.
void TestRegisterTest::addSlotColumns()
{
    QTest::addColumn<QString>("chip");
    ChipUnderTest::addSlotColumns();
}

void TestRegisterTest::addSlotRow(const QString &chip, const QString &name, const QString &action,
                                  const QStringList &answers, const QString &result,
                                  const QStringList &calls, const QList<int> &waits, int code,
                                  long err)
{
    // QTest needs the values in the same order as the columns. The chip prefix keeps row names
    // unique when one loop adds the same row for all three chips.
    QTest::newRow(qPrintable(chip + QLatin1String(": ") + name))
        << chip << action << answers << result << calls << waits << code << err;
}

// The chip is fetched here and passed on; checkSlotRow is handed the chip and checks the rest of
// the row.
void TestRegisterTest::runSlotRow()
{
    QFETCH(QString, chip);
    ChipUnderTest::checkSlotRow(chip);
}

void TestRegisterTest::writingSlots_data()
{
    addSlotColumns();
    // Every chip gets the same writing rows; write() builds the profile call expected for that
    // chip.
    for (const QString &chip : registerChips) {
        // The address is given in decimal and shows up in hexadecimal in the expected call: 10
        // becomes "address 0A".
        addSlotRow(chip, "prepare_write", "prepare_write 10", {}, "true",
                   {write(chip, "address 0A")});
        addSlotRow(chip, "write_byte 0", "write_byte 0 0x5A", {}, "true",
                   {write(chip, "byte 0 = 5A")});
        addSlotRow(chip, "write_byte 1", "write_byte 1 0xA5", {}, "true",
                   {write(chip, "byte 1 = A5")});
        addSlotRow(chip, "write_byte 2", "write_byte 2 0x3C", {}, "true",
                   {write(chip, "byte 2 = 3C")});
        // 0x1234 is split low byte first: byte 0 gets 34, then byte 1 gets 12, as two separate
        // calls.
        addSlotRow(chip, "write_word: low byte first", "write_word 0x1234", {}, "true",
                   {write(chip, "byte 0 = 34"), write(chip, "byte 1 = 12")});
        // Leaving programming mode sends only the go-to-sleep frame and sets err to -1 together
        // with programming_mode_left.
        addSlotRow(chip, "exit", "exit_programming_mode", {}, "true", {"sleep"}, {},
                   EEPROM::programming_mode_left, -1);
        // Only bytes 0 to 2 are writable here; index 3 fails before any frame, with err -1.
        addSlotRow(chip, "write_byte 3 sends nothing and reports err", "write_byte 3 0x11", {},
                   "false", {}, {}, -1, -1);
        addSlotRow(chip, "write_row sends nothing", "write_row 1 0x1234", {}, "false", {}, {}, -1,
                   -1);
    }
}

void TestRegisterTest::writingSlots()
{
    runSlotRow();
}

void TestRegisterTest::reads_data()
{
    addSlotColumns();
    for (const QString &chip : registerChips) {
        // This is the number of exchanges a read makes when nothing answers. The silent rows
        // expect that many calls, and err 1 once they are used up.
        const int silent = exchangesOfSilentRead(chip);
        // Only the answer's second byte is returned: for "33A7" the result is 0xA7.
        addSlotRow(chip, "byte 0 is the answer's second byte", "read_byte 0", {"33A7"}, "0xA7",
                   {read(chip, "read byte 0")});
        addSlotRow(chip, "byte 1", "read_byte 1", {"3412"}, "0x12", {read(chip, "read byte 1")});
        addSlotRow(chip, "byte 2", "read_byte 2", {"35FE"}, "0xFE", {read(chip, "read byte 2")});
        // Each "-" is an exchange with no answer. The read repeats the same exchange, so three
        // answers cost three calls and the third gives 0x55.
        addSlotRow(chip, "answer after two silent attempts", "read_byte 0", {"-", "-", "3355"},
                   "0x55", times(3, read(chip, "read byte 0")));
        // A non-zero word still counts as an answer even when bytes 0 and 1 are zero. The read
        // stops after one call and returns the zero second byte.
        addSlotRow(chip, "data only in bytes 2 and 3 is an answer", "read_byte 0", {"0000FF01"},
                   "0x00", {read(chip, "read byte 0")});
        addSlotRow(chip, "silent chip", "read_byte 1", {}, "0x00",
                   times(silent, read(chip, "read byte 1")), {}, -1, 1);
        // The answer is queued as the last of `silent` answers, yet the row expects all `silent`
        // calls, result 0x00 and err 1. For example, with five exchanges only the fifth carries
        // 3412.
        addSlotRow(chip, "an answer after the last examined one is dropped", "read_byte 1",
                   times(silent - 1, "-") << "3412", "0x00",
                   times(silent, read(chip, "read byte 1")), {}, -1, 1);
        // "!" and "~" answers are a failed exchange and a wrong checksum. Each costs one attempt,
        // and the next answer is used.
        addSlotRow(chip, "a failed exchange is one failed attempt", "read_byte 0", {"!4", "3312"},
                   "0x12", times(2, read(chip, "read byte 0")));
        addSlotRow(chip, "a wrong checksum is one failed attempt", "read_byte 0", {"~3312", "3334"},
                   "0x34", times(2, read(chip, "read byte 0")));
        // When every attempt has a bad checksum, the read ends like a silent one: 0x00 with err 1.
        addSlotRow(chip, "wrong checksums on every attempt", "read_byte 0",
                   times(silent, "~3312"), "0x00", times(silent, read(chip, "read byte 0")), {}, -1,
                   1);
        // Out-of-range and row reads fail before sending, with err -1, as their write counterparts
        // do.
        addSlotRow(chip, "byte 3 sends nothing", "read_byte 3", {}, "0x00", {}, {}, -1, -1);
        addSlotRow(chip, "read_row sends nothing", "read_row 2", {}, "0x00", {}, {}, -1, -1);
    }
}

void TestRegisterTest::reads()
{
    runSlotRow();
}

void TestRegisterTest::selectAddress_data()
{
    addSlotColumns();
    // KVR2730 and KVR2745 load the row without checking it: select, then control 81, with one
    // wait.
    addSlotRow("KVR2730", "row 0", "select_address 0", {}, "true",
               {write("KVR2730", "select 0"), write("KVR2730", "control 81")}, {1});
    addSlotRow("KVR2745", "row 7", "select_address 7", {}, "true",
               {write("KVR2745", "select 7"), write("KVR2745", "control 81")}, {1});

    const QString chip = "KVR2760";
    const QString readBack = read(chip, "address read-back");
    // KVR2760 reads the address back and writes control 89 only when the answer's second byte
    // equals the row: "3207" confirms row 7.
    addSlotRow(chip, "read-back matches at once", "select_address 7", {"3207"}, "true",
               {write(chip, "select 7"), readBack, write(chip, "control 89")}, {1});
    addSlotRow(chip, "read-back matches the fifth time", "select_address 7",
               {"3200", "3201", "3202", "3203", "3207"}, "true",
               QStringList {write(chip, "select 7")} + times(5, readBack)
                   + QStringList {write(chip, "control 89")},
               {1});
    // After 16 wrong read-backs the select gives up without the control write. err stays 0, so a
    // mismatch is not an error code.
    addSlotRow(chip, "16 wrong read-backs", "select_address 7", times(16, "3206"), "false",
               QStringList {write(chip, "select 7")} + times(16, readBack));
    // Row 0 is used because a silent read yields 0x00, which would equal the row. The row expects
    // 16 times 4 read-back exchanges, no confirmation, and err 1.
    addSlotRow(chip, "a silent chip does not confirm row 0", "select_address 0", {}, "false",
               QStringList {write(chip, "select 0")} + times(16 * 4, readBack), {}, -1, 1);
}

void TestRegisterTest::selectAddress()
{
    runSlotRow();
}

void TestRegisterTest::waitReady_data()
{
    addSlotColumns();
    for (const QString &chip : registerChips) {
        // Every wait_ready first writes byte 2 as 00 and then control 8C, and only after that
        // polls the state.
        const QStringList start {write(chip, "byte 2 = 00"), write(chip, "control 8C")};
        const QString poll = read(chip, "state");
        // A low-voltage answer makes wait_ready write this abort state, which differs on KVR2760.
        const QString abort = write(chip, isKvr2760(chip) ? "state = 10" : "state = 90");
        addSlotRow(chip, "ready at once", "wait_ready", {"3F00"}, "true", start + QStringList {poll},
                   {}, EEPROM::ready);
        // The polls answered 01 and 04 keep waiting; F0 counts as ready.
        addSlotRow(chip, "busy, then ready", "wait_ready", {"3F01", "3F04", "3FF0"}, "true",
                   start + times(3, poll), {}, EEPROM::ready);
        // Up to 16 polls are made: ready on the 16th still succeeds.
        addSlotRow(chip, "ready on the 16th poll", "wait_ready", times(15, "3F02") << "3F00",
                   "true", start + times(16, poll), {}, EEPROM::ready);
        addSlotRow(chip, "busy through 16 polls", "wait_ready", times(16, "3F01"), "false",
                   start + times(16, poll), {}, EEPROM::busy_timeout);
        // Low voltage ends the wait at once: the abort write follows the second poll, and there is
        // no third poll.
        addSlotRow(chip, "low voltage on the second poll", "wait_ready", {"3F01", "3F08"},
                   "false", start + times(2, poll) + QStringList {abort}, {},
                   EEPROM::low_voltage);
        // Low voltage on the last poll is reported as busy_timeout, and no abort write follows.
        addSlotRow(chip, "low voltage on the 16th poll is a timeout", "wait_ready",
                   times(15, "3F01") << "3F08", "false", start + times(16, poll), {},
                   EEPROM::busy_timeout);
        // A silent poll does not count as ready. Its exchange is repeated, so `silent` blank
        // answers plus one real answer cost `silent` + 1 calls.
        addSlotRow(chip, "an unanswered poll is not ready", "wait_ready",
                   times(exchangesOfSilentRead(chip), "-") << "3F00", "true",
                   start + times(exchangesOfSilentRead(chip) + 1, poll), {}, EEPROM::ready);
        // A silent chip makes all 16 polls, each with `silent` exchanges, and ends with
        // busy_timeout and err 1.
        addSlotRow(chip, "silent chip", "wait_ready", {}, "false",
                   start + times(16 * exchangesOfSilentRead(chip), poll), {},
                   EEPROM::busy_timeout, 1);
    }
}

void TestRegisterTest::waitReady()
{
    runSlotRow();
}

void TestRegisterTest::checkStatus_data()
{
    addSlotColumns();
    for (const QString &chip : QStringList {"KVR2730", "KVR2745"}) {
        // On these chips the status byte is read once and not judged, so even "31FF" passes.
        addSlotRow(chip, "status read, not evaluated", "check_status", {"31FF"}, "true",
                   {read(chip, "status")}, {}, EEPROM::status_ok);
        // Only an unanswered status read fails, with programming_error and err 1.
        addSlotRow(chip, "an unanswered status read is no good status", "check_status", {}, "false",
                   times(exchangesOfSilentRead(chip), read(chip, "status")), {},
                   EEPROM::programming_error, 1);
    }
    const QString chip = "KVR2760";
    const QString poll = read(chip, "state");
    // KVR2760 polls the state up to 4 times. 00 and F9 pass, while 02, 04 and 06 do not.
    addSlotRow(chip, "good status", "check_status", {"3F00"}, "true", {poll}, {},
               EEPROM::status_ok);
    addSlotRow(chip, "good on the third poll", "check_status", {"3F02", "3F04", "3FF9"}, "true",
               times(3, poll), {}, EEPROM::status_ok);
    addSlotRow(chip, "bad through 4 polls", "check_status", times(4, "3F06"), "false",
               times(4, poll), {}, EEPROM::programming_error);
    // Silence costs 4 polls of 4 exchanges each and gives programming_error with err 1.
    addSlotRow(chip, "silent chip is no good status", "check_status", {}, "false",
               times(4 * 4, poll), {}, EEPROM::programming_error, 1);
}

void TestRegisterTest::checkStatus()
{
    runSlotRow();
}

void TestRegisterTest::entry_data()
{
    addSlotColumns();
    for (const QString &chip : registerChips) {
        // Every entry starts with go-to-sleep, the two entry frames and the entry-check read.
        const QStringList start {"sleep", write(chip, "entry 1"), write(chip, "entry 2"),
                                 read(chip, "entry check")};
        const QString poll = read(chip, "state");
        // "38A4" fails the check and "38A5" passes, so a refusal makes no state poll.
        addSlotRow(chip, "refused: the check misses the mask", "enter_programming_mode",
                   {"38A4"}, "false", start, {}, EEPROM::programming_mode_failed);
        // The first three frames go out, then the check read is repeated `silent` times, ending
        // with err 1.
        addSlotRow(chip, "silent entry check", "enter_programming_mode", {}, "false",
                   start.mid(0, 3) + times(exchangesOfSilentRead(chip), read(chip, "entry check")),
                   {}, EEPROM::programming_mode_failed, 1);
        if (isKvr2760(chip)) {
            // On KVR2760, state 80 counts as entered and is followed by writing state 10.
            addSlotRow(chip, "entered", "enter_programming_mode", {"38A5", "3F80"}, "true",
                       start + QStringList {poll, write(chip, "state = 10")}, {},
                       EEPROM::programming_mode_entered);
            // The FFFF answer passes the entry check. The state is then polled until 80 appears on
            // the fourth poll.
            addSlotRow(chip, "entered on the fourth poll", "enter_programming_mode",
                       {"FFFF", "3F88", "3F88", "3F00", "3F80"}, "true",
                       start + times(4, poll) + QStringList {write(chip, "state = 10")}, {},
                       EEPROM::programming_mode_entered);
            addSlotRow(chip, "low voltage", "enter_programming_mode",
                       QStringList {"38A5"} + times(4, "3F88"), "false", start + times(4, poll),
                       {}, EEPROM::low_voltage);
            // Low voltage is reported only when the last of the 4 polls shows it; a final 00 gives
            // programming_mode_failed.
            addSlotRow(chip, "only the last poll tells low voltage", "enter_programming_mode",
                       {"38A5", "3F88", "3F88", "3F88", "3F00"}, "false", start + times(4, poll),
                       {}, EEPROM::programming_mode_failed);
            addSlotRow(chip, "never entered", "enter_programming_mode",
                       QStringList {"38A5"} + times(4, "3F40"), "false", start + times(4, poll),
                       {}, EEPROM::programming_mode_failed);
        } else {
            // On the other chips, state 40 counts as entered and is followed by writing state 80
            // and then state 90.
            addSlotRow(chip, "entered", "enter_programming_mode", {"38A5", "3F40"}, "true",
                       start + QStringList {poll, write(chip, "state = 80"),
                                            write(chip, "state = 90")},
                       {}, EEPROM::programming_mode_entered);
            // 80 alone is not entered here; C0 on the fourth poll is.
            addSlotRow(chip, "entered on the fourth poll", "enter_programming_mode",
                       {"FFFF", "3F80", "3F80", "3F80", "3FC0"}, "true",
                       start + times(4, poll) + QStringList {write(chip, "state = 80"),
                                                             write(chip, "state = 90")},
                       {}, EEPROM::programming_mode_entered);
            addSlotRow(chip, "bit 6 never set", "enter_programming_mode",
                       QStringList {"38A5"} + times(4, "3F80"), "false", start + times(4, poll),
                       {}, EEPROM::programming_mode_failed);
            // Unlike KVR2760, these chips turn 88 into a plain failure, never low_voltage.
            addSlotRow(chip, "never reports low voltage", "enter_programming_mode",
                       QStringList {"38A5"} + times(4, "3F88"), "false", start + times(4, poll),
                       {}, EEPROM::programming_mode_failed);
        }
    }
}

void TestRegisterTest::entry()
{
    runSlotRow();
}

void TestRegisterTest::entryWarning_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("warnings");

    for (const QString &chip : registerChips) {
        QTest::newRow(qPrintable(chip + ": refused")) << chip << QStringList {"3800"}
            << QStringList {"warning: Programming Mode enter failed! REG:\t0x3800"};
        QTest::newRow(qPrintable(chip + ": no test mode")) << chip
            << (QStringList {"38A5"} + times(4, "3F00"))
            << QStringList {"warning: Programming Mode enter failed! REG:\t0x38a5"};
        // With no answers at all, the register in the warning is zero.
        QTest::newRow(qPrintable(chip + ": silent")) << chip << QStringList()
            << QStringList {"warning: Programming Mode enter failed! REG:\t0x0000"};
    }
    // KVR2760 reports low voltage through its code and logs no warning line.
    QTest::newRow("KVR2760: low voltage warns nothing") << QString("KVR2760")
        << (QStringList {"38A5"} + times(4, "3F88")) << QStringList();
}

void TestRegisterTest::entryWarning()
{
    QFETCH(QString, chip);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, warnings);

    ChipUnderTest under(chip);
    under.profile().answer(answers);
    LogCapture log;
    QVERIFY(!under.eeprom().enter_programming_mode(under.code, under.err));
    // Only the warning lines are compared, so debug output does not affect the row.
    QCOMPARE(log.lines().filter(QRegularExpression("^warning: ")), warnings);
}

void TestRegisterTest::silentReadMessagesAreNumbered_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QStringList>("messages");

    // Each silent exchange logs a debug message with its own number, counting from 1.
    const QStringList five {"debug: Response failure issue #1 occured!",
                            "debug: Response failure issue #2 occured!",
                            "debug: Response failure issue #3 occured!",
                            "debug: Response failure issue #4 occured!",
                            "debug: Response failure issue #5 occured!"};
    QTest::newRow("KVR2730") << QString("KVR2730") << five;
    QTest::newRow("KVR2745") << QString("KVR2745") << five;
    // KVR2760 expects only the first three of these messages.
    QTest::newRow("KVR2760") << QString("KVR2760") << QStringList(five.mid(0, 3));
}

void TestRegisterTest::silentReadMessagesAreNumbered()
{
    QFETCH(QString, chip);
    QFETCH(QStringList, messages);

    ChipUnderTest under(chip);
    LogCapture log;
    QCOMPARE(under.eeprom().read_byte(0, under.err), uint8_t(0));
    QCOMPARE(log.lines().filter(QRegularExpression("^debug: Response failure")), messages);
    QCOMPARE(under.err, 1L);
    // Exchanges that nothing answers log no LINSPI frame lines.
    QVERIFY(log.lines().filter(QRegularExpression("^debug: EEPROM LINSPI")).isEmpty());
}

void TestRegisterTest::linspiDebugLines()
{
    ChipUnderTest under("KVR2730");
    // A single answer is queued. prepare_write does not consume it, so it serves the read that
    // follows.
    under.profile().answer("3312AB00");
    LogCapture log;
    under.eeprom().prepare_write(0, under.err);
    under.eeprom().read_byte(0, under.err);
    const QStringList lines = log.lines();
    // Exactly two lines must appear: one TX line for prepare_write, and a TX and RX line for the
    // read.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(QRegularExpression(R"(^debug: EEPROM LINSPI\(\d+\):\tTX=\[0xD4\]\[0xB2\]\[0x00\]\[0x66\]$)")
                 .match(lines.at(0)).hasMatch(), qPrintable(lines.at(0)));
    // The RX bytes are the queued answer "3312AB00" byte for byte. The number in parentheses may
    // be any value.
    QVERIFY2(QRegularExpression(R"(^debug: EEPROM LINSPI\(\d+\):\tTX=\[0xF4\]\[0x33\]\[0x00\]\[0x66\])"
                                R"(\tRX=\[0x33\]\[0x12\]\[0xAB\]\[0x00\]$)")
                 .match(lines.at(1)).hasMatch(), qPrintable(lines.at(1)));
}

void TestRegisterTest::identifiersFollowTheAlternatorAndSetFrameIds_data()
{
    QTest::addColumn<QString>("chip");
    for (const QString &chip : registerChips)
        QTest::newRow(qPrintable(chip)) << chip;
}

void TestRegisterTest::identifiersFollowTheAlternatorAndSetFrameIds()
{
    QFETCH(QString, chip);

    // The second constructor argument makes the chip under test use other identifiers. The
    // expected calls are built with the same value.
    ChipUnderTest second(chip, 1);
    second.profile().answer("3300");
    second.eeprom().prepare_write(0, second.err);
    second.eeprom().read_byte(0, second.err);
    QCOMPARE(second.profile().calls, (QStringList {write(chip, "select 0", 1),
                                                   read(chip, "read byte 0", 1)}));

    ChipUnderTest first(chip, 1);
    // After set_frame_ids with these per-chip values, the calls must equal the ones built without
    // the extra argument, even though the chip was constructed with 1.
    first.eeprom().set_frame_ids(chip == "KVR2745" ? 0x20 : 0xE9, chip == "KVR2745" ? 0xD8 : 0x55,
                                 1, 0x46);
    first.profile().answer("3300");
    first.eeprom().prepare_write(0, first.err);
    first.eeprom().read_byte(0, first.err);
    QCOMPARE(first.profile().calls, (QStringList {write(chip, "select 0"),
                                                  read(chip, "read byte 0")}));
}

// A frame that did not go out fails its slot at once, with the adapter's
// status; nothing after it is sent.
void TestRegisterTest::unsentFramesFailTheirSlot_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("answers");
    // Each entry is the status returned for one frame in turn: 0 sends the frame and 4 fails it.
    QTest::addColumn<QList<long>>("sends");     // adapter status of each frame sent
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("code");              // -1: not looked at

    using Sends = QList<long>;
    // `none` skips the code check for actions that leave the code alone.
    const int none = -1;
    for (const QString &chip : registerChips) {
        auto row = [&chip](const char *name, const char *action, const QStringList &answers,
                           const Sends &sends, bool result, int frames, int code) {
            QTest::newRow(qPrintable(chip + QLatin1String(": ") + name))
                << chip << action << answers << sends << result << frames << code;
        };
        row("write_byte sent", "write_byte 1 0x01", {}, {}, true, 1, none);
        row("write_byte not sent", "write_byte 1 0x01", {}, {4}, false, 1, none);
        row("write_word sent", "write_word 0x0102", {}, {}, true, 2, none);
        row("write_word, low byte not sent", "write_word 0x0102", {}, {4}, false, 1, none);
        // The low byte goes out, and the high byte's failure makes 2 calls in all, with the result
        // false.
        row("write_word, high byte not sent", "write_word 0x0102", {}, {0, 4}, false, 2, none);
        row("prepare_write, address not sent", "prepare_write 1", {}, {4}, false, 1, none);
        row("select_address, address not sent", "select_address 1", {}, {4}, false, 1, none);
        row("wait_ready, byte 2 not sent", "wait_ready", {}, {4}, false, 1,
            EEPROM::programming_error);
        row("wait_ready, programming not started", "wait_ready", {}, {0, 4}, false, 2,
            EEPROM::programming_error);
        row("entry, go-to-sleep not sent", "enter_programming_mode", {}, {4}, false, 1,
            EEPROM::programming_mode_failed);
        row("entry, second entry frame not sent", "enter_programming_mode", {}, {0, 0, 4}, false,
            3, EEPROM::programming_mode_failed);
        if (isKvr2760(chip)) {
            // On KVR2760 the sixth frame, the state-10 write after sleep, two entry frames, check
            // and poll, is the one that fails.
            row("entry, resting state not written", "enter_programming_mode", {"38A5", "3F80"},
                {0, 0, 0, 0, 0, 4}, false, 6, EEPROM::programming_mode_failed);
        } else {
            // The second frame here is the control write that loads the row, which KVR2760 sends
            // only after its read-back.
            row("select_address, row not loaded", "select_address 1", {}, {0, 4}, false, 2, none);
            row("entry, resting state not written", "enter_programming_mode", {"38A5", "3F40"},
                {0, 0, 0, 0, 0, 0, 4}, false, 7, EEPROM::programming_mode_failed);
        }
    }
}

void TestRegisterTest::unsentFramesFailTheirSlot()
{
    QFETCH(QString, chip);
    QFETCH(QString, action);
    QFETCH(QStringList, answers);
    QFETCH(QList<long>, sends);
    QFETCH(bool, result);
    QFETCH(int, frames);
    QFETCH(int, code);

    ChipUnderTest under(chip);
    under.profile().answer(answers);
    under.profile().failNextSends(sends);
    QCOMPARE(under.perform(action), result ? QString("true") : QString("false"));
    // The count includes the frame that failed, which proves nothing was sent after it.
    QCOMPARE(under.profile().calls.size(), frames);
    // Outside entry, the failing slot stores the adapter's status, 4, in err.
    if (!result && action != QLatin1String("enter_programming_mode"))
        QCOMPARE(under.err, 4L);
    if (code >= 0)
        QCOMPARE(int(under.code), code);
}

// The wait spins: the thread never gives up the processor on its own (a
// sleep would), whatever the load; being preempted is counted apart.
void TestRegisterTest::waitMsSpinsForTheTime()
{
    ScriptedProfile profile;
    // The chip object is built on a bare scripted profile with default settings, so wait_ms is
    // timed on its own.
    EepromKvr2760 eeprom(eeprom_settings_t(), &profile, nullptr);
    QElapsedTimer timer;
    rusage before {};
    // RUSAGE_THREAD counts only this thread, so context switches of other threads do not disturb
    // the check.
    QCOMPARE(getrusage(RUSAGE_THREAD, &before), 0);
    timer.start();
    eeprom.wait_ms(30);
    const qint64 elapsed = timer.elapsed();
    rusage after {};
    QCOMPARE(getrusage(RUSAGE_THREAD, &after), 0);
    QVERIFY2(elapsed >= 30, qPrintable(QString::number(elapsed)));
    // ru_nvcsw counts voluntary switches, such as a sleep would cause. Involuntary ones,
    // ru_nivcsw, are left out so that preemption under load cannot fail the test.
    QCOMPARE(after.ru_nvcsw - before.ru_nvcsw, 0L);
}

VOLTARIS_TEST_GUILESS_MAIN("testregisters", TestRegisterTest)
#include "tst_testregisters.moc"
