/*
 * Checks each device plug-in's transfers against the emulator's model of one shipped chip, with
 * one instance per chip. initTestCase prepares the bench and learns the row count from a manual
 * load, which sends no frame. Before each test, init builds a fresh starting image; cleanup stops
 * the emulated chip after each test. Each test starts the chip with that image and any fault
 * flags, then drives the device's load, read and write calls. It then compares what
 * TransferRecorder and LogCapture saw, the requests the emulator got since a mark, and the chip's
 * final image.
 */
#include "devicetransfertest.h"

#include "chiprows.h"
#include "selections.h"
#include "transferrecorder.h"

#include <eeprom/model_eeprom_root.h>
#include <logcapture.h>

#include <QtTest>

namespace {

using Rows = QMap<int, uint32_t>;
using Position = Selections::Position;

// It sits in byte 0 of row 0. init sets it, and autoreload clears it to see a reload pick variant
// "A".
constexpr uint32_t kVariantBit = 0x0080;    // row 0: LIN variant "B"
// It sits in byte 1 of row 3, which is why the table needs at least four rows.
constexpr uint32_t kLockBit = 0x8000;       // row 3: NVM locked

// A read against a chip that refuses entry shows these lines.
const QStringList kEntryRefused {"progress 0 0 0", "progress 0 1 0", "entryFailed"};

QStringList matching(const QStringList &lines, const QString &part)
{
    // Substring match, case-sensitive.
    return lines.filter(part);
}

} // namespace

// Only stores the chip; nothing starts until initTestCase.
DeviceTransferTest::DeviceTransferTest(const ShippedChip &chip)
    : bench(chip)
{
}

void DeviceTransferTest::initTestCase()
{
    // A failure here stops the whole test case and shows the bench's own error text.
    QVERIFY2(bench.init(), qPrintable(bench.error));
    device = bench.device;
    // Loading by hand sends nothing: enough to learn the description.
    loadManually();
    // Group 0's row count, read from the description the manual load brought in.
    rowCount = bench.description()->get_row_count(0);
    // Tests write into rows 0 to 3, so fewer rows could not hold the lock bit.
    QVERIFY(rowCount >= 4);
}

// Alternator 1, LIN variant "B", not locked.
void DeviceTransferTest::init()
{
    // Reset each time because offlineLoadTakesAlternatorOne switches it on.
    bench.options.offline = 0;
    // A fresh image each time means no test inherits rows a previous test wrote.
    image = bench.pattern(rowCount, 0x1357);
    image[0] |= kVariantBit;
    image[3] &= ~kLockBit;
}

void DeviceTransferTest::cleanup()
{
    bench.stopChip();
}

// The image becomes the chip's starting content; faults are flags handed to the emulator.
bool DeviceTransferTest::start(int alternator, const QStringList &faults)
{
    return bench.startChip(alternator, image, faults);
}

void DeviceTransferTest::loadManually(int alternator)
{
    // Alternator 1 takes the first offered configuration. value() gives an empty string when the
    // index is past the list.
    const QStringList configurations = device->get_device_map_settings().value("LIN configuration");
    TransferRecorder recorder(bench.plugin);
    device->load_manually({{"version", "0"},
                           {"Alternator number", QString::number(alternator)},
                           {"LIN configuration", configurations.value(alternator - 1)}});
    // On failure QCOMPARE returns from this helper only; the test goes on but is already marked
    // failed.
    QCOMPARE(recorder.lines, (QStringList{"preloading", "loadFinished"}));
}

// A chip that does not answer on alternator 1 costs three entry attempts there.
void DeviceTransferTest::automaticLoad_data()
{
    QTest::addColumn<int>("alternator");
    QTest::addColumn<bool>("locked");

    // Each row starts the chip on the given alternator; "locked" sets the lock bit before
    // starting.
    QTest::newRow("alternator 1") << 1 << false;
    QTest::newRow("alternator 2, locked") << 2 << true;
}

void DeviceTransferTest::automaticLoad()
{
    QFETCH(int, alternator);
    QFETCH(bool, locked);

    if (locked)
        image[3] |= kLockBit;
    QVERIFY(start(alternator));
    TransferRecorder recorder(bench.plugin);
    LogCapture log;
    // A detecting chip is searched from alternator 1 upward.
    device->load_automatically(0);

    // A fixed configuration takes alternator 1 without asking the chip.
    const bool answers = bench.chip.detects || alternator == 1;
    QStringList expected;
    if (bench.chip.detects) {
        // Each alternator tried without an answer adds one "progress 0 1 0"; for alternator 2 that
        // is one line before "loadFinished".
        for (int tried = 1; tried < alternator; ++tried)
            expected << QStringLiteral("progress 0 1 0");
    }
    QCOMPARE(recorder.lines, expected << QStringLiteral("loadFinished"));
    // The lock state is only learned when the chip is asked, so a fixed configuration always
    // leaves it false.
    QCOMPARE(device->nvm_locked, bench.chip.detects && locked);
    if (bench.chip.detects) {
        device->read_LIN_mapping();
        // The image has the variant bit set, so the detected mapping file name ends in
        // "_Reg<alternator>_B.xml", exactly once.
        QCOMPARE(matching(log.lines(), QStringLiteral("_Reg%1_B.xml").arg(alternator)).size(), 1);
    }
    auto model = bench.description();
    t_checkbox_map selection = Selections::all(*model);
    QCOMPARE(device->readEEPROM(*model, &selection), answers);
    // Only the rows in the chip's row mask are compared.
    if (answers)
        QCOMPARE(ChipRows::of(*model, bench.chip.rowMask()), image);
}

// No frame at all, and the EEPROM access moves back to alternator 1 even
// after a load that had chosen alternator 2.
void DeviceTransferTest::offlineLoadTakesAlternatorOne()
{
    QVERIFY(start(1));
    // Loading on alternator 2 while the chip answers on 1 makes the later read succeed only if the
    // offline load moved back to 1.
    loadManually(2);
    bench.options.offline = 1;
    TransferRecorder recorder(bench.plugin);
    // Requests are counted from here, so the earlier manual load does not show.
    const int mark = bench.emulator->mark();
    device->load_automatically(0);
    QCOMPARE(recorder.lines, QStringList{"loadFinished"});
    QCOMPARE(bench.requestsSince(mark), QStringList());

    auto model = bench.description();
    t_checkbox_map selection = Selections::all(*model);
    QVERIFY(device->readEEPROM(*model, &selection));
    QCOMPARE(ChipRows::of(*model, bench.chip.rowMask()), image);
}

void DeviceTransferTest::manualLoadThenReadAllRows_data()
{
    QTest::addColumn<int>("alternator");
    QTest::newRow("alternator 1") << 1;
    QTest::newRow("alternator 2") << 2;
}

void DeviceTransferTest::manualLoadThenReadAllRows()
{
    QFETCH(int, alternator);

    QVERIFY(start(alternator));
    const int mark = bench.emulator->mark();
    loadManually(alternator);
    // A manual load must not send any frame.
    QCOMPARE(bench.requestsSince(mark), QStringList());

    auto model = bench.description();
    t_checkbox_map selection = Selections::all(*model);
    TransferRecorder recorder(bench.plugin);
    QVERIFY(device->readEEPROM(*model, &selection));
    QCOMPARE(ChipRows::of(*model, bench.chip.rowMask()), image);
    QVERIFY(recorder.errors().isEmpty());
    // The last line carries the selection's size as total and 0 as done.
    QCOMPARE(recorder.lines.last(), QStringLiteral("progress 0 %1 0").arg(selection.size()));
}

void DeviceTransferTest::refusedManualLoadChangesNothing_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("alternator");
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<QString>("error");

    // Each row is a refused choice together with the exact error text it must produce.
    QTest::newRow("alternator 3") << "0" << "3" << "" << "Alternator number 3 is not available.";
    QTest::newRow("alternator 0") << "0" << "0" << "" << "Alternator number 0 is not available.";
    QTest::newRow("configuration not offered") << "0" << "1" << "X"
                                               << "LIN configuration X is not available.";
    QTest::newRow("design step 1") << "1" << "1" << "" << "Design step 1 is not available.";
}

// The previous load stays in force: its EEPROM access object still reaches the chip.
void DeviceTransferTest::refusedManualLoadChangesNothing()
{
    QFETCH(QString, version);
    QFETCH(QString, alternator);
    QFETCH(QString, configuration);
    QFETCH(QString, error);

    QVERIFY(start(2));
    // A valid load on alternator 2 first gives the refused load some state to leave alone.
    loadManually(2);
    IEEPROM *const before = device->eeprom;
    TransferRecorder recorder(bench.plugin);
    const int mark = bench.emulator->mark();
    device->load_manually({{"version", version},
                           {"Alternator number", alternator},
                           {"LIN configuration", configuration}});
    QCOMPARE(recorder.lines, (QStringList{"preloading", "error " + error, "loadFailed"}));
    QCOMPARE(bench.requestsSince(mark), QStringList());
    // The pointer compares equal only if the access object was not replaced.
    QCOMPARE(device->eeprom, before);

    auto model = bench.description();
    t_checkbox_map selection = Selections::all(*model);
    // The read still reaches the chip on alternator 2, so the kept load is in force.
    QVERIFY(device->readEEPROM(*model, &selection));
}

void DeviceTransferTest::writeWholeRows()
{
    QVERIFY(start());
    loadManually();
    auto model = bench.description();
    const Rows written = bench.pattern(rowCount, 0xA5C3);
    // The model holds new values for every row, and the whole-row write sends all of them.
    ChipRows::store(*model, written);
    t_checkbox_map selection = Selections::all(*model);

    QVERIFY(device->writeEEPROM(*model, &selection, false, false));
    QCOMPARE(bench.emulator->image(), written);
    // After a full success no entry is left with its result flag set.
    for (const t_checkbox_entry &entry : selection)
        QVERIFY(!entry.result);
}

// Only the selected bytes change on the chip, though the model holds other
// values for their neighbours.
void DeviceTransferTest::writeSingleBytes()
{
    QVERIFY(start());
    loadManually();
    auto model = bench.description();
    ChipRows::store(*model, bench.pattern(rowCount, 0x0F0F));
    // These two bytes differ from the stored pattern; only they are selected below.
    model->set_byte(0, 1, 1, 0x5A);
    model->set_byte(0, 2, 0, 0xC3);
    t_checkbox_map selection = Selections::only(*model, {{1, 1}, {2, 0}});

    // The third argument asks for verification and the fourth for an automatic reload.
    QVERIFY(device->writeEEPROM(*model, &selection, true, false));
    Rows expected = image;
    // Byte 1 is bits 8 to 15, so row 1 keeps its other bits from the image and takes 0x5A there;
    // row 2 takes 0xC3 in byte 0.
    expected[1] = (expected[1] & ~0xFF00u) | 0x5A00;
    expected[2] = (expected[2] & ~0x00FFu) | 0xC3;
    QCOMPARE(bench.emulator->image(), expected);
}

void DeviceTransferTest::writeWithVerify_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<int>("writtenRows");
    QTest::addColumn<QStringList>("errors");

    // -1 means no row keeps its old content.
    QTest::newRow("read back as written") << QStringList{} << -1 << QStringList{};
    QTest::newRow("row 2 reads back differently")
        << QStringList{"--wrong-readback", "2"} << 3
        << QStringList{"EEPROM verification error (found at address #2)"};
}

// A mismatch stops the write at that row: the rows after it keep their content.
void DeviceTransferTest::writeWithVerify()
{
    QFETCH(QStringList, faults);
    QFETCH(int, writtenRows);
    QFETCH(QStringList, errors);

    QVERIFY(start(1, faults));
    loadManually();
    auto model = bench.description();
    const Rows written = bench.pattern(rowCount, 0x6E21);
    ChipRows::store(*model, written);
    t_checkbox_map selection = Selections::all(*model);
    TransferRecorder recorder(bench.plugin);

    QCOMPARE(device->writeEEPROM(*model, &selection, true, false), errors.isEmpty());
    QCOMPARE(recorder.errors(), errors);
    Rows expected = written;
    // The row >= 0 test makes -1 skip the loop. Example: writtenRows 3 with rowCount 4 restores
    // row 3 only.
    for (int row = writtenRows; row >= 0 && row < rowCount; ++row)
        expected[row] = image.value(row);
    QCOMPARE(bench.emulator->image(), expected);
}

// Row 1 whole and byte 0 of row 2: N = row 1's bytes + 1.
void DeviceTransferTest::progressSequence()
{
    QVERIFY(start());
    loadManually();
    auto model = bench.description();
    const int size = model->get_row_size(0, 1);
    // Example: a row 1 of three bytes gives total 4.
    const int total = size + 1;
    const auto progress = [total](int done) {
        return QStringLiteral("progress 0 %1 %2").arg(total).arg(done);
    };
    t_checkbox_map selection = Selections::only(*model, {{1, 0}, {1, 1}, {1, 2}, {2, 0}});

    TransferRecorder reading(bench.plugin);
    QVERIFY(device->readEEPROM(*model, &selection));
    QStringList expected {"progress 0 0 0", progress(0)};
    // A whole-row chip jumps to the row's size in one step; others step per byte. With size 3 that
    // gives "progress 0 4 1" to "progress 0 4 3" before "progress 0 4 4".
    if (bench.chip.wholeRows)
        expected << progress(size);
    else
        for (int done = 1; done <= size; ++done)
            expected << progress(done);
    expected << progress(total) << progress(0);
    QCOMPARE(reading.lines, expected);

    TransferRecorder writing(bench.plugin);
    QVERIFY(device->writeEEPROM(*model, &selection, false, false));
    // Writing moves a row at a time on every chip, so no per-byte steps appear.
    QCOMPARE(writing.lines, (QStringList{"progress 0 0 0", progress(0), progress(size),
                                         progress(total), progress(0)}));
}

void DeviceTransferTest::autoreload_data()
{
    QTest::addColumn<Position>("position");
    QTest::addColumn<bool>("autoreload");
    QTest::addColumn<bool>("reloaded");

    // The selected byte decides the reload. Byte 0 of row 0 holds the variant bit and byte 1 of
    // row 3 the lock bit. Row 1 byte 0 holds neither, so it triggers none.
    QTest::newRow("LIN variant") << Position{0, 0} << true << true;
    QTest::newRow("lock bit") << Position{3, 1} << true << true;
    QTest::newRow("lock bit, no autoreload") << Position{3, 1} << false << false;
    QTest::newRow("another cell") << Position{1, 0} << true << false;
}

// The write clears the variant bit and sets the lock bit; a reload shows both.
void DeviceTransferTest::autoreload()
{
    QFETCH(Position, position);
    QFETCH(bool, autoreload);
    QFETCH(bool, reloaded);

    QVERIFY(start());
    loadManually();
    auto model = bench.description();
    Rows written = image;
    // The model holds both changes, but only the one selected byte reaches the chip.
    written[0] &= ~kVariantBit;
    written[3] |= kLockBit;
    ChipRows::store(*model, written);
    t_checkbox_map selection = Selections::only(*model, {position});
    TransferRecorder recorder(bench.plugin);
    LogCapture log;
    const bool lockedBefore = device->nvm_locked;

    QVERIFY(device->writeEEPROM(*model, &selection, false, autoreload));
    QCOMPARE(recorder.only("load"), reloaded ? QStringList{"loadFinished"} : QStringList{});
    const bool detected = reloaded && bench.chip.detects;
    // After a detecting reload, the lock shows only when the lock byte was written; otherwise it
    // keeps its value from before.
    QCOMPARE(device->nvm_locked, detected ? position == Position(3, 1) : lockedBefore);
    if (detected) {
        device->read_LIN_mapping();
        // The variant turns to "A" only when byte 0 of row 0, with its cleared bit, was written.
        const QString variant = position == Position(0, 0) ? "A" : "B";
        QCOMPARE(matching(log.lines(), "_Reg1_" + variant + ".xml").size(), 1);
    }
}

void DeviceTransferTest::unreachablePositionsAreReported()
{
    QVERIFY(start());
    loadManually();
    auto model = bench.description();
    t_checkbox_map selection = Selections::all(*model);
    // Row 40 byte 0, checked; the description has no such position.
    selection.append({1, 40, 0, 0, false});
    TransferRecorder recorder(bench.plugin);
    const int mark = bench.emulator->mark();

    QVERIFY(!device->readEEPROM(*model, &selection));
    QVERIFY(!device->writeEEPROM(*model, &selection, false, false));
    const QString error = "Selected EEPROM positions are not reachable through the description "
                          "(row/byte: 40/0)";
    QCOMPARE(recorder.errors(), (QStringList{error, error}));
    // Both calls refuse before sending anything, each reporting the same text.
    QCOMPARE(bench.requestsSince(mark), QStringList());
}

// What an automatic load of a chip that refuses every entry shows.
QStringList DeviceTransferTest::automaticLoadOfAFailingChip(bool lowVoltage) const
{
    // A non-detecting chip takes alternator 1 without asking, so the load finishes as usual.
    if (!bench.chip.detects)
        return {"loadFinished"};
    // A chip that reports low voltage stops after the first failed alternator, with the warning
    // after "loadFailed".
    if (lowVoltage && bench.chip.reportsLowVoltageAtEntry)
        return {"progress 0 1 0", "loadFailed", "lowVoltage"};
    // Otherwise both alternators fail, one progress line each.
    return {"progress 0 1 0", "progress 0 1 0", "loadFailed"};
}

void DeviceTransferTest::entryFails_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("lowVoltage");

    QTest::newRow("low voltage at entry") << "--low-voltage-entry" << true;
    QTest::newRow("silent chip") << "--silent" << false;
}

// A read fails at entry; a detecting load finds no alternator and, for a too-low
// voltage, says so where the chip reports it.
void DeviceTransferTest::entryFails()
{
    QFETCH(QString, fault);
    QFETCH(bool, lowVoltage);

    QVERIFY(start(1, {fault}));
    loadManually();
    auto model = bench.description();
    t_checkbox_map selection = Selections::all(*model);
    TransferRecorder reading(bench.plugin);
    // Entry is the first step of a read, so the read fails before any row.
    QVERIFY(!device->readEEPROM(*model, &selection));
    const bool reported = lowVoltage && bench.chip.reportsLowVoltageAtEntry;
    QCOMPARE(reading.lines, (QStringList{"progress 0 0 0", "progress 0 1 0",
                                         reported ? "lowVoltage" : "entryFailed"}));

    TransferRecorder loading(bench.plugin);
    // The same faulty chip then goes through an automatic load.
    device->load_automatically(0);
    QCOMPARE(loading.lines, automaticLoadOfAFailingChip(lowVoltage));
}

void DeviceTransferTest::programmingFails_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<uint32_t>("seed");
    QTest::addColumn<bool>("lowVoltage");

    // The seeds differ so each row writes its own values; verification is on for one row only.
    QTest::newRow("low voltage while programming") << "--low-voltage-programming" << true
                                                   << uint32_t(0x4242) << true;
    QTest::newRow("programming never ends") << "--never-ready" << false << uint32_t(0x3C3C) << false;
}

// The write of row 1 fails with the chip's message and leaves the chip as it was.
void DeviceTransferTest::programmingFails()
{
    QFETCH(QString, fault);
    QFETCH(bool, verify);
    QFETCH(uint32_t, seed);
    QFETCH(bool, lowVoltage);

    QVERIFY(start(1, {fault}));
    loadManually();
    auto model = bench.description();
    ChipRows::store(*model, bench.pattern(rowCount, seed));
    // Only row 1 is written, so the failure happens on its programming.
    t_checkbox_map selection = Selections::only(*model, {{1, 0}, {1, 1}, {1, 2}});
    TransferRecorder recorder(bench.plugin);

    QVERIFY(!device->writeEEPROM(*model, &selection, verify, false));
    QCOMPARE(recorder.errors(),
             QStringList{lowVoltage ? bench.chip.lowVoltageWhileProgramming : bench.chip.neverReady});
    // The chip still holds the starting image, so nothing of row 1 landed.
    QCOMPARE(bench.emulator->image(), image);
}

void DeviceTransferTest::refusedEntry()
{
    QVERIFY(start(1, {"--refuse-entry"}));
    loadManually();
    auto model = bench.description();
    t_checkbox_map selection = Selections::all(*model);
    TransferRecorder recorder(bench.plugin);
    LogCapture log;

    QVERIFY(!device->readEEPROM(*model, &selection));
    QCOMPARE(recorder.lines, kEntryRefused);
    // The log counts the restarts left down from 2 to 1, with double spaces as written.
    QCOMPARE(matching(log.lines(), "warning: Restart of TM entry."),
             (QStringList{"warning: Restart of TM entry.  2  trial(s) for restart left.",
                          "warning: Restart of TM entry.  1  trial(s) for restart left."}));
}

