// The device plug-in's side of transfers on fake EEPROM access objects: a
// load that replaces the object while a transfer runs, the reload decision
// and the automatic reload after a write.

#include "testregistry.h"
#include "fakeeeprom.h"
#include "selections.h"
#include "transferrecorder.h"

#include <eeprom/eepromrecordpool.h>
#include <eeprom/model_eeprom_root.h>
#include <testdevice.h>

#include <QSemaphore>
#include <QtTest>

#include <thread>

namespace {

using Position = Selections::Position;

// The EEPROM access objects the next loads create, in order.
QList<std::shared_ptr<FakeEeprom>> nextEeproms;

// Hands out the queued fakes first in, first out. Once the queue is empty, each further load gets
// a fresh default fake.
std::shared_ptr<IEEPROM> takeNextEeprom(const eeprom_settings_t &, ICommunication *, IDevice *)
{
    return nextEeproms.isEmpty() ? std::make_shared<FakeEeprom>() : nextEeproms.takeFirst();
}

// A test-register chip whose loads create the fakes above.
ChipConstants fakeChip()
{
    ChipConstants chip = TestDevice::constants();
    chip.createEeprom = takeNextEeprom;
    // The variant bit sits in row 0 bit 7 and the lock bit in row 3 bit 15. With two-byte rows
    // these match the cells 0/0 and 3/1 that the tests below treat as configuration.
    chip.variantBit = RowBit {0, 7};
    chip.lockBit = RowBit {3, 15};
    return chip;
}

// Rows 0 .. 3 of two bytes.
std::unique_ptr<model_eeprom_root> fourRows()
{
    auto model = std::make_unique<model_eeprom_root>(QStringList(), QStringList(), QStringList(),
                                                     QStringList());
    EEPROM_GROUP_t *group = EepromRecordPool::new_group();
    for (int row = 0; row < 4; ++row) {
        // The cells carry no fields, because these tests only need the positions to exist for
        // selections.
        for (int byte = 0; byte < 2; ++byte)
            group->insert_cell(quint8(row), quint8(byte), EepromRecordPool::new_cell());
    }
    model->insert_group(0, group);
    return model;
}

const QMap<QString, QString> kAlternator1 {{"Alternator number", "1"}};

} // namespace

class TestDeviceEeprom : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void aRunningTransferKeepsItsEepromObject();
    void reloadDecision_data();
    void reloadDecision();
    void writeReloadsWhenItChangedTheConfiguration_data();
    void writeReloadsWhenItChangedTheConfiguration();
    void writeFailsWhenAPositionFailed();
};

void TestDeviceEeprom::cleanup()
{
    // Empties fakes a test left queued, so they cannot be taken by the next test's loads.
    nextEeproms.clear();
}

// The transfer started on the first object and finishes on it, although a
// load replaced it meanwhile; it goes only when the transfer lets go of it.
void TestDeviceEeprom::aRunningTransferKeepsItsEepromObject()
{
    bool firstGone = false;
    QSemaphore inTransfer;
    QSemaphore loadDone;
    auto first = std::make_shared<FakeEeprom>();
    first->rows = {{1, 0x1234}};
    first->destroyed = &firstGone;
    // Runs on the transfer thread when the row is selected. It tells the test the transfer is
    // underway, then blocks until the second load is done, holding the transfer mid-row.
    first->onSelect = [&](int) {
        inTransfer.release();
        loadDone.acquire();
    };
    nextEeproms = {first};
    TestDevice plugin(fakeChip());
    plugin.load_manually(kAlternator1);
    std::weak_ptr<FakeEeprom> watch = first;
    // Dropping the test's own reference leaves the first fake owned only by the plug-in and the
    // running transfer; watch shows when it is destroyed.
    first.reset();

    auto model = fourRows();
    t_checkbox_map selection = Selections::only(*model, {{1, 0}, {1, 1}});
    bool read = false;
    // The read runs on its own thread because onSelect blocks it, and read is only looked at after
    // join.
    std::thread transfer([&] { read = plugin.readEEPROM(*model, &selection); });
    inTransfer.acquire();
    // With the queue now empty, this load replaces the first fake with a fresh one while the
    // transfer still holds the first.
    plugin.load_manually(kAlternator1);
    QVERIFY(!firstGone);
    loadDone.release();
    transfer.join();

    QVERIFY(read);
    // Group 0, row 1 holds the first fake's value, so the transfer finished on that object and not
    // on the replacement.
    QCOMPARE(model->get_row_value(0, 1), 0x1234);
    QVERIFY(firstGone);
    QVERIFY(watch.expired());
}

void TestDeviceEeprom::reloadDecision_data()
{
    QTest::addColumn<QList<Position>>("checked");
    QTest::addColumn<bool>("needed");

    QTest::newRow("nothing") << QList<Position>{} << false;
    QTest::newRow("LIN variant cell") << QList<Position>{{0, 0}} << true;
    QTest::newRow("lock bit cell") << QList<Position>{{3, 1}} << true;
    QTest::newRow("other cells") << QList<Position>{{0, 1}, {3, 0}, {1, 0}} << false;
}

void TestDeviceEeprom::reloadDecision()
{
    QFETCH(QList<Position>, checked);
    QFETCH(bool, needed);

    TestDevice plugin(fakeChip());
    auto model = fourRows();
    t_checkbox_map selection = Selections::only(*model, checked);
    QCOMPARE(plugin.device_reload_needed(&selection), needed);
    // A missing selection never needs a reload.
    QVERIFY(!plugin.device_reload_needed(nullptr));
    // Only the first entry of a position counts.
    selection.append({1, 0, 0, 0, false});
    // The appended entry checks 0/0, the variant cell, a second time. Because the earlier 0/0
    // entry decides, the answer is unchanged, for example still false for "nothing".
    QCOMPARE(plugin.device_reload_needed(&selection), needed);
}

void TestDeviceEeprom::writeReloadsWhenItChangedTheConfiguration_data()
{
    QTest::addColumn<QList<Position>>("written");
    QTest::addColumn<bool>("autoreload");
    QTest::addColumn<bool>("reloaded");

    QTest::newRow("lock bit, autoreload") << QList<Position>{{3, 1}} << true << true;
    QTest::newRow("LIN variant, autoreload") << QList<Position>{{0, 0}} << true << true;
    QTest::newRow("lock bit, no autoreload") << QList<Position>{{3, 1}} << false << false;
    QTest::newRow("other cell, autoreload") << QList<Position>{{2, 0}} << true << false;
}

// The reload is an automatic load after the transfer: it asks the chip
// again on a new EEPROM access object and reports through the load signals.
void TestDeviceEeprom::writeReloadsWhenItChangedTheConfiguration()
{
    QFETCH(QList<Position>, written);
    QFETCH(bool, autoreload);
    QFETCH(bool, reloaded);

    auto chip = std::make_shared<FakeEeprom>();
    auto afterReload = std::make_shared<FakeEeprom>();
    // The second fake reports the variant bit and the lock bit set, so only a reload onto it can
    // make lin_variant 1 and nvm_locked true.
    afterReload->rows = {{0, 0x0080}, {3, 0x8000}};
    nextEeproms = {chip, afterReload};
    TestDevice plugin(fakeChip());
    plugin.load_manually(kAlternator1);
    // The recorder connects after the first load, so only a load after the write can add a load
    // line.
    TransferRecorder recorder(&plugin);
    auto model = fourRows();
    t_checkbox_map selection = Selections::only(*model, written);

    QVERIFY(plugin.writeEEPROM(*model, &selection, false, autoreload));
    // only("load") matches both loadFinished and loadFailed lines, so a failed reload would also
    // show up as a mismatch.
    QCOMPARE(recorder.only("load"), reloaded ? QStringList{"loadFinished"} : QStringList{});
    QCOMPARE(plugin.nvm_locked, reloaded);
    QCOMPARE(int(plugin.eeprom_settings.lin_variant), reloaded ? 1 : 0);
    // Only a reload enters test mode on the second fake; otherwise that fake is never used.
    QCOMPARE(afterReload->calls.contains("enter"), reloaded);
}

void TestDeviceEeprom::writeFailsWhenAPositionFailed()
{
    auto chip = std::make_shared<FakeEeprom>();
    // Position 2/1 refuses its write, while the other selected positions succeed.
    chip->failingWrites = {{2, 1}};
    nextEeproms = {chip};
    TestDevice plugin(fakeChip());
    plugin.load_manually(kAlternator1);
    TransferRecorder recorder(&plugin);
    auto model = fourRows();
    t_checkbox_map selection = Selections::only(*model, {{1, 0}, {1, 1}, {2, 1}});

    QVERIFY(!plugin.writeEEPROM(*model, &selection, false, false));
    QCOMPARE(recorder.errors(), QStringList{"EEPROM write error (failed at row/byte: 2/1)"});
    // Entries follow the model's order, two per row, so index 5 is 2/1 and index 2 is 1/0. A set
    // result means failed.
    QVERIFY(selection.at(5).result);
    QVERIFY(!selection.at(2).result);
    // Test mode is left even though a write failed.
    QCOMPARE(chip->calls.last(), QStringLiteral("exit"));
}

VOLTARIS_TEST_GUILESS_MAIN("device", TestDeviceEeprom)
#include "tst_device.moc"
