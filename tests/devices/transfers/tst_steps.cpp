// The transfer logic on an EEPROM access object without a bus: the order of
// the steps, both row accesses, test-mode renewal on a replaceable clock,
// progress, results and every message.

#include "testregistry.h"
#include "chiprows.h"
#include "fakeeeprom.h"
#include "logcapture.h"
#include "selections.h"
#include "transferrecorder.h"

#include <eeprom/eepromrecordpool.h>
#include <eeprom/model_eeprom_root.h>
#include <transfer/eepromtransfer.h>

#include <QtTest>

#include <memory>

namespace {

using Position = Selections::Position;
using Rows = QMap<int, uint32_t>;
using Outcome = EepromTransfer::Outcome;

const char *const kContext = "CPluginTest";

// Adds a group with these (row key, byte count) rows; each cell one 8-bit field.
void addGroup(model_eeprom_root &model, const QList<QPair<int, int>> &rows)
{
    // Each cell gets one 8-bit field at index 0, so every cell stands for one byte of its row.
    EEPROM_GROUP_t *group = EepromRecordPool::new_group();
    for (const auto &row : rows) {
        for (int byte = 0; byte < row.second; ++byte) {
            EEPROM_FIELD_t *field = EepromRecordPool::new_field();
            field->size = 8;
            EEPROM_CELL_t *cell = EepromRecordPool::new_cell();
            cell->fields.insert(0, field);
            group->insert_cell(quint8(row.first), quint8(byte), cell);
        }
    }
    // Inserting at the current group count appends the group, so groups keep the order modelOf was
    // given.
    model.insert_group(model.get_group_count(), group);
}

std::unique_ptr<model_eeprom_root> modelOf(const QList<QList<QPair<int, int>>> &groups)
{
    auto model = std::make_unique<model_eeprom_root>(QStringList(), QStringList(), QStringList(),
                                                     QStringList());
    for (const auto &rows : groups)
        addGroup(*model, rows);
    return model;
}

// Four two-byte rows 0 .. 3 in one group.
std::unique_ptr<model_eeprom_root> fourRows(int bytes = 2)
{
    // The bytes parameter sets the cells per row; 3 gives the three-byte rows the whole-row tests
    // use.
    return modelOf({{{0, bytes}, {1, bytes}, {2, bytes}, {3, bytes}}});
}

// Despite the flag's name, a set result marks a failed position. The list holds those positions as
// "row/byte" in selection order.
QStringList results(const t_checkbox_map &selection)
{
    QStringList failed;
    for (const t_checkbox_entry &entry : selection) {
        if (entry.result)
            failed << QStringLiteral("%1/%2").arg(entry.row_key).arg(entry.byte_key);
    }
    return failed;
}

// This access reads with read_byte and writes with write_word or write_byte, one byte cell at a
// time, as the expected call lists show.
const RowAccess &bytes()
{
    return RowAccess::of(EepromAccess::TestRegisters);
}

// This access reads and writes a whole row at once with read_row and write_row.
const RowAccess &wholeRows()
{
    return RowAccess::of(EepromAccess::DiagnosticFrames);
}

// One transfer on a fake chip, recorded.
struct Bench {
    explicit Bench(const RowAccess &access = bytes())
        : eeprom(std::make_shared<FakeEeprom>())
        , access(access)
    {
    }

    EepromTransfer transfer()
    {
        // Each transfer takes the fake's own clock, so rowCostMs moves the time the renewal check
        // sees without any real waiting.
        return EepromTransfer(eeprom, access, recorder.events(), kContext, eeprom->clock());
    }

    std::shared_ptr<FakeEeprom> eeprom;
    // Held by reference to an object returned by RowAccess::of, which must outlive the bench.
    const RowAccess &access;
    TransferRecorder recorder;
};

} // namespace

// Lets data columns carry a RowAccess pointer, because a reference cannot be stored in a test
// column.
Q_DECLARE_METATYPE(const RowAccess *)

class TestTransferSteps : public QObject
{
    Q_OBJECT

private slots:
    void readWalksTheRealRowKeysOfEveryGroup();
    void readOfWholeRowsStoresTheWholeRow();
    void renewalComesBeforeTheRowIsSelected_data();
    void renewalComesBeforeTheRowIsSelected();
    void writeOfWholeAndPartialRows_data();
    void writeOfWholeAndPartialRows();
    void failedPositionsAreRecordedAndReported();
    void rowWhoseAddressDidNotGoOutIsNotWritten();
    void partialWriteOfWholeRowsNeedsTheRowRead();
    void verification_data();
    void verification();
    void waitReadyFailures_data();
    void waitReadyFailures();
    void entry_data();
    void entry();
    void readFailures_data();
    void readFailures();
    void unreachablePositionsAreRefused_data();
    void unreachablePositionsAreRefused();
    void emptySelection();
};

// Rows of a second group continue at key 4; walking keys 0 .. count - 1
// would miss them.
void TestTransferSteps::readWalksTheRealRowKeysOfEveryGroup()
{
    // The second group is group 1 of the model, holding row keys 4 and 5, which is why its values
    // are read back as group 1 below.
    auto model = modelOf({{{0, 2}, {1, 2}}, {{4, 2}, {5, 2}}});
    Bench bench;
    bench.eeprom->rows = {{0, 0x1100}, {1, 0x2211}, {4, 0x4433}, {5, 0x6655}};
    const t_checkbox_map selection = Selections::all(*model);

    QVERIFY(bench.transfer().read(*model, selection));
    QCOMPARE(model->get_row_value(1, 4), 0x4433);
    QCOMPARE(model->get_row_value(1, 5), 0x6655);
    QCOMPARE(model->get_row_value(0, 1), 0x2211);
    // For each row the fake sees a select, one read_byte per cell and then status. A single enter
    // comes before all rows and a single exit after them.
    QCOMPARE(bench.eeprom->calls,
             (QStringList{"enter", "select 0", "read_byte 0", "read_byte 1", "status",
                          "select 1", "read_byte 0", "read_byte 1", "status",
                          "select 4", "read_byte 0", "read_byte 1", "status",
                          "select 5", "read_byte 0", "read_byte 1", "status", "exit"}));
    // Progress starts at 0 of 0, then counts the eight selected cells from 0 to 8, and ends with a
    // reset to 0 of 8.
    QCOMPARE(bench.recorder.lines,
             (QStringList{"progress 0 0 0", "progress 0 8 0", "progress 0 8 1", "progress 0 8 2",
                          "progress 0 8 3", "progress 0 8 4", "progress 0 8 5", "progress 0 8 6",
                          "progress 0 8 7", "progress 0 8 8", "progress 0 8 0"}));
}

void TestTransferSteps::readOfWholeRowsStoresTheWholeRow()
{
    auto model = fourRows(3);
    // Row 1 is preset but not selected, so 0x111111 must survive. Row 2 takes the chip's whole
    // value although only its byte 1 was checked.
    ChipRows::setRow(*model, 1, 0x111111);
    ChipRows::setRow(*model, 2, 0x222222);
    Bench bench(wholeRows());
    bench.eeprom->rows = {{1, 0xABCDEF}, {2, 0x123456}};
    const t_checkbox_map selection = Selections::only(*model, {{2, 1}});

    QVERIFY(bench.transfer().read(*model, selection));
    // Whole-row access still makes one read_row for the row, even with only one byte checked.
    QCOMPARE(bench.eeprom->calls, (QStringList{"enter", "select 2", "read_row 2", "status", "exit"}));
    QCOMPARE(model->get_row_value(0, 2), 0x123456);
    QCOMPARE(model->get_row_value(0, 1), 0x111111);
    QCOMPARE(bench.recorder.lines,
             (QStringList{"progress 0 0 0", "progress 0 1 0", "progress 0 1 1", "progress 0 1 0"}));
}

// Selecting or preparing a row costs 3500 ms: the check before row 2 sees
// exactly 7000 ms (not more), the check before row 3 renews.
void TestTransferSteps::renewalComesBeforeTheRowIsSelected_data()
{
    QTest::addColumn<const RowAccess *>("access");
    QTest::addColumn<bool>("writing");
    QTest::addColumn<QStringList>("aroundRow3");

    // The expected calls show the difference between the accesses. With bytes a read renews
    // straight after status, with whole rows it exits first, and a write renews after wait_ready.
    QTest::newRow("read, bytes") << &bytes() << false
                                 << QStringList{"status", "enter", "select 3", "read_byte 0"};
    QTest::newRow("read, whole rows") << &wholeRows() << false
                                      << QStringList{"status", "exit", "enter", "select 3", "read_row 3"};
    QTest::newRow("write, bytes") << &bytes() << true
                                  << QStringList{"wait_ready", "enter", "prepare 3", "write_word 0x3333"};
    QTest::newRow("write, whole rows") << &wholeRows() << true
                                       << QStringList{"wait_ready", "enter", "prepare 3",
                                                      "write_row 3 0x3333"};
}

void TestTransferSteps::renewalComesBeforeTheRowIsSelected()
{
    QFETCH(const RowAccess *, access);
    QFETCH(bool, writing);
    QFETCH(QStringList, aroundRow3);

    auto model = fourRows();
    for (int row = 0; row < 4; ++row)
        ChipRows::setRow(*model, row, 0x1111u * row);
    Bench bench(*access);
    bench.eeprom->rowCostMs = 3500;
    t_checkbox_map selection = Selections::all(*model);
    if (writing)
        QCOMPARE(bench.transfer().write(*model, selection, false), Outcome::Completed);
    else
        QVERIFY(bench.transfer().read(*model, selection));

    const QStringList &calls = bench.eeprom->calls;
    // Two enters: the first one and a single renewal.
    QCOMPARE(calls.count("enter"), 2);
    const int renewal = calls.lastIndexOf("enter");
    // The expected slice is lined up on its own enter. For "read, bytes" the enter is at index 1,
    // so the comparison starts one call before the renewal.
    QCOMPARE(calls.mid(renewal - aroundRow3.indexOf("enter"), aroundRow3.size()), aroundRow3);
}

void TestTransferSteps::writeOfWholeAndPartialRows_data()
{
    QTest::addColumn<const RowAccess *>("access");
    QTest::addColumn<QStringList>("calls");

    // A fully selected row goes out as one write_word, and a single byte as write_byte 1 0x5a;
    // each prepared row is followed by wait_ready.
    QTest::newRow("bytes") << &bytes()
                           << QStringList{"enter", "prepare 0", "write_word 0xbeef", "wait_ready",
                                          "prepare 2", "write_byte 1 0x5a", "wait_ready", "exit"};
    // Whole rows must read row 2 before writing it. Its byte 0 keeps the chip's 0x22 and byte 1
    // becomes 0x5a, giving 0x5a22.
    QTest::newRow("whole rows") << &wholeRows()
                                << QStringList{"enter", "prepare 0", "write_row 0 0xbeef", "wait_ready",
                                               "prepare 2", "read_row 2", "write_row 2 0x5a22",
                                               "wait_ready", "exit"};
}

void TestTransferSteps::writeOfWholeAndPartialRows()
{
    QFETCH(const RowAccess *, access);
    QFETCH(QStringList, calls);

    auto model = fourRows();
    ChipRows::setRow(*model, 0, 0xBEEF);
    ChipRows::setRow(*model, 2, 0x5A77);
    Bench bench(*access);
    bench.eeprom->rows = {{0, 0x0000}, {1, 0x1111}, {2, 0x2222}, {3, 0x3333}};
    t_checkbox_map selection = Selections::only(*model, {{0, 0}, {0, 1}, {2, 1}});
    selection[0].result = true;     // left over from an earlier write

    QCOMPARE(bench.transfer().write(*model, selection, false), Outcome::Completed);
    QCOMPARE(bench.eeprom->calls, calls);
    QCOMPARE(bench.eeprom->rows, (Rows{{0, 0xBEEF}, {1, 0x1111}, {2, 0x5A22}, {3, 0x3333}}));
    // A successful write also clears the leftover failure flag on 0/0.
    QVERIFY(results(selection).isEmpty());
    // Three cells are selected, and progress jumps from 0 to 2 because row 0's two cells complete
    // together.
    QCOMPARE(bench.recorder.lines,
             (QStringList{"progress 0 0 0", "progress 0 3 0", "progress 0 3 2", "progress 0 3 3",
                          "progress 0 3 0"}));
}

// A failed write is recorded and the transfer goes on; the result is a
// failure that names every position concerned.
void TestTransferSteps::failedPositionsAreRecordedAndReported()
{
    auto model = fourRows();
    ChipRows::setRow(*model, 0, 0x0A0B);
    ChipRows::setRow(*model, 1, 0x1A1B);
    ChipRows::setRow(*model, 2, 0x2A2B);
    Bench bench;
    // Byte key -1 makes every byte of row 0 fail, while row 1 fails only in byte 1.
    bench.eeprom->failingWrites = {{0, -1}, {1, 1}};
    t_checkbox_map selection = Selections::only(*model, {{0, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}});

    QCOMPARE(bench.transfer().write(*model, selection, false), Outcome::CompletedWithFailures);
    QCOMPARE(results(selection), (QStringList{"0/0", "0/1", "1/1"}));
    // Row 2 comes after the failures and is still written.
    QCOMPARE(bench.eeprom->rows.value(2), 0x2A2Bu);
    QCOMPARE(bench.eeprom->calls.last(), QStringLiteral("exit"));
    QCOMPARE(bench.recorder.errors(),
             QStringList{"EEPROM write error (failed at row/byte: 0/0, 0/1, 1/1)"});
}

// Bytes written after an address that did not reach the chip would land in
// the row addressed before: the row is not written at all, its positions
// fail, and the transfer goes on with the next row.
void TestTransferSteps::rowWhoseAddressDidNotGoOutIsNotWritten()
{
    auto model = fourRows();
    for (int row = 0; row < 4; ++row)
        ChipRows::setRow(*model, row, 0x1111u * (row + 1));
    Bench bench;
    bench.eeprom->rows = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    // Row 1's address never reaches the chip.
    bench.eeprom->unpreparedRows = {1};
    t_checkbox_map selection = Selections::all(*model);
    LogCapture log;

    QCOMPARE(bench.transfer().write(*model, selection, false), Outcome::CompletedWithFailures);
    QCOMPARE(results(selection), (QStringList{"1/0", "1/1"}));
    QCOMPARE(bench.eeprom->rows, (Rows{{0, 0x1111}, {1, 0}, {2, 0x3333}, {3, 0x4444}}));
    const int prepared = bench.eeprom->calls.indexOf("prepare 1");
    // Right after preparing row 1 comes the preparing of row 2, with no write and no wait_ready in
    // between.
    QCOMPARE(bench.eeprom->calls.at(prepared + 1), QStringLiteral("prepare 2"));
    QCOMPARE(bench.recorder.errors(), QStringList{"EEPROM write error (failed at row/byte: 1/0, 1/1)"});
    // The same message also reaches the log, word for word.
    QCOMPARE(log.containing("EEPROM write error"),
             QStringList{"EEPROM write error (failed at row/byte: 1/0, 1/1)"});
}

// Changing one byte of a whole row needs the row as it stands; when it
// cannot be read nothing is written and the position counts as failed.
void TestTransferSteps::partialWriteOfWholeRowsNeedsTheRowRead()
{
    auto model = fourRows(3);
    ChipRows::setRow(*model, 1, 0x00CC00);
    Bench bench(wholeRows());
    bench.eeprom->unreadableRows = {1};
    t_checkbox_map selection = Selections::only(*model, {{1, 1}});

    QCOMPARE(bench.transfer().write(*model, selection, false), Outcome::CompletedWithFailures);
    QCOMPARE(results(selection), QStringList{"1/1"});
    QVERIFY(!bench.eeprom->calls.join(' ').contains("write_row"));
    // The failed position never advances progress: 0 of 1, then the final reset.
    QCOMPARE(bench.recorder.only("progress"),
             (QStringList{"progress 0 0 0", "progress 0 1 0", "progress 0 1 0"}));
}

void TestTransferSteps::verification_data()
{
    QTest::addColumn<const RowAccess *>("access");
    QTest::addColumn<bool>("wrongReadback");
    QTest::addColumn<bool>("refusedRow");
    QTest::addColumn<bool>("unreadable");

    QTest::newRow("bytes: read back differently") << &bytes() << true << false << false;
    QTest::newRow("bytes: row not selected") << &bytes() << false << true << false;
    QTest::newRow("bytes: no answer") << &bytes() << false << false << true;
    QTest::newRow("whole rows: read back differently") << &wholeRows() << true << false << false;
    QTest::newRow("whole rows: no answer") << &wholeRows() << false << false << true;
}

// A row that reads back differently, or cannot be read back at all, ends
// the write at once; test mode stays entered and later rows stay as they were.
void TestTransferSteps::verification()
{
    QFETCH(const RowAccess *, access);
    QFETCH(bool, wrongReadback);
    QFETCH(bool, refusedRow);
    QFETCH(bool, unreadable);

    auto model = fourRows();
    for (int row = 0; row < 4; ++row)
        ChipRows::setRow(*model, row, 0x0101u * (row + 1));
    Bench bench(*access);
    // Each data row sets exactly one fault on row 1, and every one of them ends in the same abort.
    if (wrongReadback)
        bench.eeprom->wrongReadbackRows = {1};
    if (refusedRow)
        bench.eeprom->refusedRows = {1};
    if (unreadable)
        bench.eeprom->unreadableRows = {1};
    t_checkbox_map selection = Selections::all(*model);

    // The third argument true asks for the readback that detects these faults.
    QCOMPARE(bench.transfer().write(*model, selection, true), Outcome::Aborted);
    // The address named is 1, the row with the fault.
    QCOMPARE(bench.recorder.errors(), QStringList{"EEPROM verification error (found at address #1)"});
    QVERIFY(!bench.eeprom->calls.contains("prepare 2"));
    QVERIFY(!bench.eeprom->calls.contains("exit"));
    // Even after an abort, progress is reset to 0 of 8.
    QCOMPARE(bench.recorder.lines.last(), QStringLiteral("progress 0 8 0"));
}

void TestTransferSteps::waitReadyFailures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("errors");

    // Each of these codes has its own message to the host, and programming_error names row 2, the
    // row that fails.
    QTest::newRow("low voltage") << int(EEPROM::low_voltage)
                                 << QStringList{"Programming voltage too low.\n"
                                                "[Condition VBA > 30V required.]"};
    QTest::newRow("busy timeout") << int(EEPROM::busy_timeout)
                                  << QStringList{"Wait for busy=0 timeout."};
    QTest::newRow("programming error") << int(EEPROM::programming_error)
                                       << QStringList{"EEPROM programming error (found at address: #2)"};
    // This code aborts the write without any message to the host.
    QTest::newRow("another code") << int(EEPROM::programming_mode_failed) << QStringList{};
}

void TestTransferSteps::waitReadyFailures()
{
    QFETCH(int, code);
    QFETCH(QStringList, errors);

    auto model = fourRows();
    Bench bench;
    // Row 2's wait_ready returns the code under test.
    bench.eeprom->unreadyRows = {{2, EEPROM::error_code(code)}};
    t_checkbox_map selection = Selections::all(*model);

    LogCapture log;
    QCOMPARE(bench.transfer().write(*model, selection, false), Outcome::Aborted);
    QCOMPARE(bench.recorder.errors(), errors);
    QCOMPARE(bench.recorder.lines.last(), QStringLiteral("progress 0 8 0"));
    // The transfer stops at the failing wait_ready and does not call exit.
    QCOMPARE(bench.eeprom->calls.last(), QStringLiteral("wait_ready"));
    // The log uses the simplified text, so the line break in the low-voltage message becomes a
    // single space.
    for (const QString &error : errors)
        QCOMPARE(log.containing(error.simplified()),
                 QStringList{"EEPROM transfer failed at row 2: " + error.simplified()});
}

void TestTransferSteps::entry_data()
{
    QTest::addColumn<QList<int>>("failures");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("lines");

    const QString twoLeft = "Restart of TM entry.  2  trial(s) for restart left.";
    const QString oneLeft = "Restart of TM entry.  1  trial(s) for restart left.";
    // One failed entry produces one restart warning; the read then succeeds and counts 1 of 1.
    QTest::newRow("second attempt") << QList<int>{EEPROM::programming_mode_failed}
                                    << QStringList{twoLeft}
                                    << QStringList{"progress 0 0 0", "progress 0 1 0", "progress 0 1 1"};
    // Three failed entries use up every attempt, giving two warnings. The code of the failure then
    // decides whether entryFailed, lowVoltage or no line follows.
    QTest::newRow("refused") << QList<int>{9, 9, 9} << QStringList{twoLeft, oneLeft}
                             << QStringList{"progress 0 0 0", "progress 0 1 0", "entryFailed"};
    QTest::newRow("low voltage") << QList<int>{5, 5, 5} << QStringList{twoLeft, oneLeft}
                                 << QStringList{"progress 0 0 0", "progress 0 1 0", "lowVoltage"};
    QTest::newRow("other code") << QList<int>{3, 3, 3} << QStringList{twoLeft, oneLeft}
                                << QStringList{"progress 0 0 0", "progress 0 1 0"};
}

void TestTransferSteps::entry()
{
    QFETCH(QList<int>, failures);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, lines);

    auto model = fourRows();
    Bench bench;
    for (const int code : failures)
        bench.eeprom->failingEntries << EEPROM::error_code(code);
    // Declaring the warnings in advance keeps them off the output, and QTest fails the test if one
    // of them never comes.
    for (const QString &warning : warnings)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    const t_checkbox_map selection = Selections::only(*model, {{1, 0}});

    // Three failed entries make the read fail; fewer let it succeed.
    QCOMPARE(bench.transfer().read(*model, selection), failures.size() < 3);
    // Only the leading lines are compared, so the later progress lines of the succeeding case need
    // not be listed.
    QCOMPARE(bench.recorder.lines.mid(0, lines.size()), lines);
    if (failures.size() == 3)
        QCOMPARE(bench.eeprom->calls, (QStringList{"enter", "enter", "enter"}));
}

void TestTransferSteps::readFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("logged");

    // Rows 1 and 2 are selected, four cells in all, and each fault sits on row 2. A refused
    // address stops at 2 of 4, with no final reset.
    QTest::newRow("address refused")
        << "refused" << QStringList{"progress 0 0 0", "progress 0 4 0", "progress 0 4 1", "progress 0 4 2",
                                    "error EEPROM address register error continuously occurred "
                                    "(Address Register: 2)"}
        << "EEPROM transfer failed at row 2: EEPROM address register error continuously occurred "
           "(Address Register: 2)";
    QTest::newRow("no answer")
        << "unreadable" << QStringList{"progress 0 0 0", "progress 0 4 0", "progress 0 4 1",
                                       "progress 0 4 2", "progress 0 4 0",
                                       "error EEPROM read error (Error: 1)"}
        << "EEPROM transfer failed at row 2: EEPROM read error (Error: 1)";
    // status comes after the row's byte reads, so progress reaches 4 of 4 before the failure is
    // seen.
    QTest::newRow("status fault")
        << "status" << QStringList{"progress 0 0 0", "progress 0 4 0", "progress 0 4 1", "progress 0 4 2",
                                   "progress 0 4 3", "progress 0 4 4", "progress 0 4 0",
                                   "error EEPROM status error continuously occurred (Status: 0)"}
        << "EEPROM transfer failed at row 2: EEPROM status error continuously occurred (Status: 0)";
}

// Every read failure leaves test mode; only a refused address skips the
// final progress. The log names the row, also for a host without a window.
void TestTransferSteps::readFailures()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, lines);
    QFETCH(QString, logged);
    LogCapture log;

    auto model = fourRows();
    Bench bench;
    if (fault == "refused")
        bench.eeprom->refusedRows = {2};
    else if (fault == "unreadable")
        bench.eeprom->unreadableRows = {2};
    else
        bench.eeprom->statusFaultRows = {2};
    const t_checkbox_map selection = Selections::only(*model, {{1, 0}, {1, 1}, {2, 0}, {2, 1}});

    QVERIFY(!bench.transfer().read(*model, selection));
    QCOMPARE(bench.recorder.lines, lines);
    QCOMPARE(bench.eeprom->calls.last(), QStringLiteral("exit"));
    QCOMPARE(log.containing("EEPROM transfer failed"), QStringList{logged});
}

void TestTransferSteps::unreachablePositionsAreRefused_data()
{
    QTest::addColumn<bool>("writing");
    QTest::newRow("read") << false;
    QTest::newRow("write") << true;
}

// Entries carry no group: a row key in two groups cannot be told apart, and a
// position outside every group cannot be reached at all.
void TestTransferSteps::unreachablePositionsAreRefused()
{
    QFETCH(bool, writing);

    auto model = modelOf({{{0, 2}, {7, 2}}, {{7, 2}, {8, 1}}});
    t_checkbox_map selection = Selections::only(*model, {{0, 0}});
    // Hand-made entries put checked first, then row key, then byte key, as the refusal message
    // below shows.
    selection.append({1, 7, 0, 0, false});
    selection.append({1, 8, 1, 0, false});
    selection.append({1, 300, 0, 0, false});
    selection.append({0, 9, 0, 0, false});         // not checked: no matter
    Bench bench;

    // For a write, any outcome other than Aborted would count as done.
    const bool done = writing ? bench.transfer().write(*model, selection, false) != Outcome::Aborted
                              : bench.transfer().read(*model, selection);
    // One unreachable position refuses the whole transfer, including the reachable 0/0.
    QVERIFY(!done);
    // The refusal comes before test mode is entered, so no call reaches the chip.
    QVERIFY(bench.eeprom->calls.isEmpty());
    // No progress line is sent. The only line is the error naming the three checked positions in
    // selection order, leaving out the unchecked 9/0.
    QCOMPARE(bench.recorder.lines,
             QStringList{"error Selected EEPROM positions are not reachable through the description "
                         "(row/byte: 7/0, 8/1, 300/0)"});
}

void TestTransferSteps::emptySelection()
{
    auto model = fourRows();
    Bench bench;
    t_checkbox_map selection = Selections::only(*model, {});

    // Even with nothing selected, test mode is entered and left.
    QCOMPARE(bench.transfer().write(*model, selection, true), Outcome::Completed);
    QCOMPARE(bench.eeprom->calls, (QStringList{"enter", "exit"}));
    // Three 0 of 0 lines: the start, the total of zero, and the final reset.
    QCOMPARE(bench.recorder.lines,
             (QStringList{"progress 0 0 0", "progress 0 0 0", "progress 0 0 0"}));
}

VOLTARIS_TEST_GUILESS_MAIN("steps", TestTransferSteps)
#include "tst_steps.moc"
