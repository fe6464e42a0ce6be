// READ, WRITE and WRITE + VERIFY of one shipped chip (the argument after the
// test's name) on the EEPROM page of the real main window, against the
// adapter emulator: the values shown and programmed, the colours, the
// device's warnings and errors, a transfer held open by a chip that never
// becomes ready, and the reload after a write of the lock cell.

#include "testregistry.h"
#include "rowcolours.h"
#include "chiprows.h"
#include "eepromitems.h"
#include "mainwindowbench.h"
#include "menuactions.h"
#include "modalwatcher.h"
#include "screenshot.h"

#include "eeprom/eepromtransferstate.h"
#include "eeprom/model_eeprom_root.h"
#include "eeprom/qteepromwidget.h"
#include "eeprom/view_eeprom.h"
#include "interfaces/idevice.h"
#include "templates/item_roles.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItem>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Upper bound for a transfer, held-open ones included, to reach the page's handled signal; cleanup
// waits as long for a transfer that is still running.
constexpr int kTransferTimeoutMs = 60000;
// Raised only by the held-open tests so they can act while the write is still running; cleanup
// sets it back to 0.
constexpr int kHeldReceiveMs = 150;    // each answer of the chip waits this long
// The lock bit of the chips that read it back when they load: row 3, bit 15.
constexpr int kLockRow = 3;
// Bit 15 of the 32-bit row is bit 7 of byte 1, so the lock test sets it through byte 1 as kLockBit
// >> 8 = 0x80.
constexpr uint32_t kLockBit = 0x8000;

using Position = QPair<int, int>;       // row key, byte key
using Rows = QMap<int, uint32_t>;

// Title of the page's own warning boxes, as opposed to the plug-in error boxes.
const QString kVoltaris = QStringLiteral("Voltaris");
// Expected only from chips that report low voltage at entry; other chips show the entry failure
// text instead.
const QString kLowVoltage = QStringLiteral("Programming voltage too low.\n[Condition VBA>30V required.]");

// The chip's image of the console runs, unlocked so that the page may write.
Rows unlockedImage(const QList<quint32> &values)
{
    // The emulator's image as a map from row key to 32-bit row value.
    Rows rows = ChipRows::byAddress(values);
    // Only the lock bit changes, e.g. a row 3 of 0x00018123 becomes 0x00010123; every other bit
    // keeps the emulator's value.
    rows[kLockRow] &= ~kLockBit;
    return rows;
}

} // namespace

// All tests share one main window bench, made in initTestCase and destroyed in cleanupTestCase, so
// each test sees the adapter, page and settings the previous one left except for what its own
// restart resets.
class TestChipTransfers : public QObject
{
    Q_OBJECT

public:
    // The image is computed once here, so every restart gives the chip the same unlocked values.
    explicit TestChipTransfers(const ShippedChip &chip)
        : chip(chip)
        , image(unlockedImage(chip.emulated.image))
    {
    }

private:
    // Null when the page has no child of that type and name.
    template <typename T>
    T *pagePart(const QString &name) const { return bench->page().findChild<T *>(name); }
    QAbstractButton *button(const QString &name) const { return pagePart<QAbstractButton>(name); }
    // Chooses the write in the WRITE button's menu, as a user does.
    void write(const QString &text) const;
    view_eeprom *view() const { return pagePart<view_eeprom>(QStringLiteral("view_tree")); }
    model_eeprom_root &model() const { return bench->model(); }
    QList<QStandardItem *> registerRows() const { return EepromItems::registerRows(model()); }
    QStandardItem *registerRow(const Position &position) const;
    void checkOnly(const QList<Position> &positions) const;
    QVector<uchar> allBytes() const;
    // Rows 0 .. n - 1 of the model, limited to the bits the chip keeps.
    Rows modelRows() const { return ChipRows::of(model(), chip.emulated.rowMask()); }
    static uint32_t withByte(uint32_t row, int byte, uint8_t value);
    bool rowFailed(const QStandardItem *row) const;
    bool uncoloured(const QStandardItem *row) const;
    // As a user does: a double click on the cell (QTest's double click lacks the first click).
    QWidget *openEditor(const QModelIndex &index) const;

    // Runs the command and waits until the page has handled the transfer's end.
    bool transfer(const std::function<void()> &command) const;
    // A fresh chip with these faults on adapter 0, loaded automatically or by hand.
    bool restart(const QStringList &faults, bool byHand = false);

    // A reference: the ShippedChip passed to the constructor must outlive this object.
    const ShippedChip &chip;
    // Chip contents right after a restart; tests that must leave the chip untouched compare the
    // adapter's image with it.
    const Rows image;
    std::unique_ptr<MainWindowBench> bench;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { bench.reset(); }

    // QtTest runs these in declaration order: the first three use the fault-free chip initTestCase
    // loaded and build on each other's writes, while each later one restarts the chip with its own
    // faults first.
    void readShowsTheChipsValues();
    void writeProgramsExactlyTheCheckedCells();
    void openEditorIsCommittedBeforeTheWrite();
    void wrongReadBackFailsTheRow();
    void refusedEntryWarnsOncePerTransfer();
    void lowVoltageAtEntryWarnsOnce();
    void lowVoltageWhileProgramming();
    void heldOpenTransferLocksTheRecords();
    void loadOutcomeDuringATransferWaitsForItsEnd();
    void manualLoadingTakesNoOkDuringATransfer();
    void lockWriteWithAutoReloadRebuildsTheTree();
};

void TestChipTransfers::initTestCase()
{
    bench = std::make_unique<MainWindowBench>();
    QVERIFY(bench->select(chip));
    // A fault-free chip loaded automatically, the state the first tests start from.
    QVERIFY(restart({}));
}

void TestChipTransfers::init()
{
    // Only the message list starts empty; the file and item request lists keep what earlier tests
    // added.
    bench->prompts.messages.clear();
}

// A test that failed half way may leave an interruption box to come.
void TestChipTransfers::cleanup()
{
    // The watcher lives until the wait below ends, so a box that appears while the transfer
    // finishes gets its Close press.
    ModalWatcher watcher;
    watcher.pressButton(QStringLiteral("Close"));
    // A transfer still running would otherwise overlap the next test's restart.
    QTRY_VERIFY_WITH_TIMEOUT(!bench->transfers().isRunning(), kTransferTimeoutMs);
    // A held-open test that failed early would otherwise leave every later answer slowed.
    bench->setReceiveTime(0);
}

bool TestChipTransfers::restart(const QStringList &faults, bool byHand)
{
    // Stopping first lets startChip bring up adapter 0 afresh with only the given faults.
    bench->stopAdapters();
    if (!bench->startChip(0, chip, image, faults))
        return false;
    // Armed before the load is triggered, so a box that opens during the load is caught.
    ModalWatcher watcher;
    if (byHand)
        watcher.pressButton(QStringLiteral("OK"));
    bench->loadMenuAction(byHand ? QStringLiteral("Manual &Load") : QStringLiteral("Auto &Load"))->trigger();
    return bench->waitLoaded(kLoadTimeoutMs);
}

bool TestChipTransfers::transfer(const std::function<void()> &command) const
{
    // The spy exists before the command runs, so an end reported during the command still counts.
    QSignalSpy handled(&bench->transfers(), &EepromTransferState::handled);
    command();
    // False when the page did not report handled within kTransferTimeoutMs.
    return handled.wait(kTransferTimeoutMs);
}

void TestChipTransfers::write(const QString &text) const
{
    auto *button = pagePart<QToolButton>(QStringLiteral("pushButton_WriteSelected"));
    // QFAIL returns from this helper only; the caller goes on, and its wait for handled then times
    // out and fails the test.
    if (!button->isEnabled())
        QFAIL("WRITE is disabled");
    // A missing menu entry triggers nothing, which also shows up as a timed-out transfer in the
    // caller.
    if (QAction *action = MenuActions::menuAction(*button, text))
        action->trigger();
}

QStandardItem *TestChipTransfers::registerRow(const Position &position) const
{
    // Matched by the row and byte keys each register row stores in its roles, not by its place in
    // the tree.
    for (QStandardItem *row : registerRows()) {
        if (row->data(RowKeyRole).toInt() == position.first && row->data(ByteKeyRole).toInt() == position.second)
            return row;
    }
    return nullptr;
}

void TestChipTransfers::checkOnly(const QList<Position> &positions) const
{
    // Every register row gets a state, so checks from earlier steps never leak in; e.g. {{1, 1},
    // {2, 0}} leaves exactly two cells checked.
    for (QStandardItem *row : registerRows()) {
        const Position at(row->data(RowKeyRole).toInt(), row->data(ByteKeyRole).toInt());
        row->setCheckState(positions.contains(at) ? Qt::Checked : Qt::Unchecked);
    }
}

QVector<uchar> TestChipTransfers::allBytes() const
{
    QVector<uchar> all;
    // Group 0 row by row, each row by its own size: the model's bytes in address order.
    for (int row = 0; row < model().get_row_count(0); ++row) {
        for (int byte = 0; byte < model().get_row_size(0, uchar(row)); ++byte)
            all << model().get_byte(0, uchar(row), uchar(byte));
    }
    return all;
}

uint32_t TestChipTransfers::withByte(uint32_t row, int byte, uint8_t value)
{
    // Replaces byte `byte` (0 to 3) of the row: withByte(0x11223344, 1, 0xAB) clears 0x0000FF00 to
    // give 0x11220044, then ORs in 0xAB00 for 0x1122AB44.
    const int shift = 8 * byte;
    return (row & ~(0xFFu << shift)) | (uint32_t(value) << shift);
}

bool TestChipTransfers::rowFailed(const QStandardItem *row) const
{
    // Column 1 beside the row under the same parent; a failed row needs both columns in the
    // failure colour and the value cell solid.
    const QBrush brush = row->parent()->child(row->row(), 1)->background();
    return row->background().color() == kFailedRow && brush.color() == kFailedRow
           && brush.style() == Qt::SolidPattern;
}

bool TestChipTransfers::uncoloured(const QStandardItem *row) const
{
    // Any brush on a field child's first column, or on either column of the row, counts as colour.
    for (int k = 0; k < row->rowCount(); ++k) {
        if (row->child(k, 0)->background().style() != Qt::NoBrush)
            return false;
    }
    return row->background().style() == Qt::NoBrush
           && row->parent()->child(row->row(), 1)->background().style() == Qt::NoBrush;
}

QWidget *TestChipTransfers::openEditor(const QModelIndex &index) const
{
    // Scrolled first so visualRect gives a rectangle inside the viewport for the clicks.
    view()->scrollTo(index);
    const QPoint centre = view()->visualRect(index).center();
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, centre);
    // Null when no editor opened, which the held-open test expects during a transfer.
    return view()->indexWidget(index);
}

// Every checked row read: the values shown, no colour, no highlight, and the
// bar counted up to N of N on the way.
void TestChipTransfers::readShowsTheChipsValues()
{
    // Checks every register row, so the read covers every cell.
    button(QStringLiteral("pushButton_SelectAll"))->click();
    // Every index highlighted, so the test can see the read clear the selection.
    view()->selectAll();
    auto *bar = pagePart<QProgressBar>(QStringLiteral("progressBar_EEPROM"));
    // The spy keeps every value the bar took, so the highest one is checked rather than whatever
    // the bar shows at the end.
    QSignalSpy counted(bar, &QProgressBar::valueChanged);

    QVERIFY(transfer([this] { button(QStringLiteral("pushButton_ReadSelected"))->click(); }));

    // modelRows drops the bits the chip does not keep, so only real cell contents are compared
    // with the unlocked image.
    QCOMPARE(modelRows(), image);
    // One step per register row: N checked cells must bring the bar to N of N.
    const int cells = registerRows().size();
    QCOMPARE(bar->maximum(), cells);
    int highest = 0;
    for (const QList<QVariant> &value : qAsConst(counted))
        highest = qMax(highest, value.at(0).toInt());
    QCOMPARE(highest, cells);
    for (QStandardItem *row : registerRows()) {
        QVERIFY2(uncoloured(row), qPrintable(row->text()));
        QCOMPARE(row->checkState(), Qt::Checked);
        // The model's byte for this row's keys, which the value cell must show as text.
        const int byte = model().get_byte(0, uchar(row->data(RowKeyRole).toInt()), uchar(row->data(ByteKeyRole).toInt()));
        QCOMPARE(row->parent()->child(row->row(), 1)->text(), EepromItems::byteText(byte));
    }
    QVERIFY(view()->selectionModel()->selectedIndexes().isEmpty());
    QVERIFY(bench->prompts.messages.isEmpty());
    // saveScreenshot gives an empty path when it could not save.
    QVERIFY(!saveScreenshot(&bench->page(), QStringLiteral("eeprom-page-read-%1").arg(chip.plugin.file)).isEmpty());
}

// Only the checked cells change on the chip, though the page holds other
// values for their neighbours too.
void TestChipTransfers::writeProgramsExactlyTheCheckedCells()
{
    // Every cell gets 0x5A XOR (row * 16 + byte), e.g. row 1, byte 1 gives 0x5A ^ 0x11 = 0x4B, so
    // the page holds values of its own in checked and unchecked cells alike.
    for (int row = 0; row < model().get_row_count(0); ++row) {
        for (int byte = 0; byte < model().get_row_size(0, uchar(row)); ++byte)
            model().set_byte(0, uchar(row), uchar(byte), uchar(0x5A ^ (row * 16 + byte)));
    }
    checkOnly({{1, 1}, {2, 0}});
    // Every byte outside cells (1, 1) and (2, 0) must still read as here after the write.
    const Rows before = bench->adapter(0).image();

    QVERIFY(transfer([this] { write(QStringLiteral("&WRITE")); }));

    Rows expected = before;
    expected[1] = withByte(expected[1], 1, model().get_byte(0, 1, 1));
    expected[2] = withByte(expected[2], 0, model().get_byte(0, 2, 0));
    QCOMPARE(bench->adapter(0).image(), expected);
    // Guards against the written bytes equalling what the chip already held, which would make the
    // comparison above prove nothing.
    QVERIFY(expected != before);
    for (QStandardItem *row : registerRows())
        QVERIFY(uncoloured(row));
    QVERIFY(bench->prompts.messages.isEmpty());
}

// The number typed into an editor still open when WRITE is pressed is written.
void TestChipTransfers::openEditorIsCommittedBeforeTheWrite()
{
    QStandardItem *field = nullptr;
    for (QStandardItem *row : registerRows()) {
        // The inner loop stops once a field is found, so the first editable spin-box field in tree
        // order is kept.
        for (int k = 0; k < row->rowCount() && !field; ++k) {
            QStandardItem *value = row->child(k, 1);
            if (value->data(FieldEditableRole).toBool() && value->data(EditorKindRole).toInt() == SpinEditor)
                field = value;
        }
    }
    QVERIFY(field);
    // The field's parent is its register row, which carries the row and byte keys.
    const Position position(field->parent()->data(RowKeyRole).toInt(), field->parent()->data(ByteKeyRole).toInt());
    const auto row = uchar(position.first);
    const auto byte = uchar(position.second);
    checkOnly({position});
    const uint8_t before = model().get_byte(0, row, byte);
    auto *editor = qobject_cast<QSpinBox *>(openEditor(field->index()));
    QVERIFY(editor);
    // Toggling between 0 and 1 always changes the value the editor started with.
    editor->setValue(editor->value() == 0 ? 1 : 0);
    // The new number so far lives only in the open editor.
    QCOMPARE(model().get_byte(0, row, byte), before);

    QVERIFY(transfer([this] { write(QStringLiteral("&WRITE")); }));

    // The write has closed the editor.
    QVERIFY(!view()->indexWidget(field->index()));
    const uint8_t edited = model().get_byte(0, row, byte);
    QVERIFY(edited != before);
    // Byte `byte` of the chip's row, e.g. byte 2 is bits 16 to 23.
    QCOMPARE((bench->adapter(0).image().value(row) >> (8 * byte)) & 0xFF, uint32_t(edited));
}

// A false result paints every checked row; the reason is the device's.
void TestChipTransfers::wrongReadBackFailsTheRow()
{
    // The expected box below names address #2, the row whose bytes are all checked here.
    QVERIFY(restart({"--wrong-readback", "2"}));
    QList<Position> rowTwo;
    for (int byte = 0; byte < model().get_row_size(0, 2); ++byte)
        rowTwo << Position(2, byte);
    checkOnly(rowTwo);

    QVERIFY(transfer([this] { write(QStringLiteral("&WRITE + VERIFY")); }));

    // One box for the whole transfer, whatever number of rows failed.
    QCOMPARE(bench->prompts.messages.size(), 1);
    QCOMPARE(bench->prompts.messages.constFirst().title, QStringLiteral("Plugin error"));
    QCOMPARE(bench->prompts.messages.constFirst().text,
             QStringLiteral("EEPROM verification error (found at address #2)"));
    // Checked rows carry the failure colour; unchecked ones none.
    for (QStandardItem *row : registerRows()) {
        if (row->checkState() == Qt::Checked)
            QVERIFY2(rowFailed(row), qPrintable(row->text()));
        else
            QVERIFY2(uncoloured(row), qPrintable(row->text()));
    }
    // The WRITE button keeps the last chosen write as its face.
    QCOMPARE(pagePart<QToolButton>(QStringLiteral("pushButton_WriteSelected"))->defaultAction()->text(),
             QStringLiteral("&WRITE + VERIFY"));
    QVERIFY(!saveScreenshot(&bench->page(), QStringLiteral("eeprom-page-verify-failed-%1").arg(chip.plugin.file))
                 .isEmpty());
}

// Entry is refused, so the device is loaded by hand; each READ warns once.
void TestChipTransfers::refusedEntryWarnsOncePerTransfer()
{
    // Loaded by hand, the watcher pressing OK, since the chip refuses entry.
    QVERIFY(restart({"--refuse-entry"}, true));
    button(QStringLiteral("pushButton_SelectAll"))->click();

    // Two READs in a row: the count grows by exactly one each time, so no box repeats or carries
    // over.
    for (int transfers = 1; transfers <= 2; ++transfers) {
        QVERIFY(transfer([this] { button(QStringLiteral("pushButton_ReadSelected"))->click(); }));
        QCOMPARE(bench->prompts.messages.size(), transfers);
        const Prompts::Message warning = bench->prompts.messages.constLast();
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QCOMPARE(warning.title, kVoltaris);
        QCOMPARE(warning.text, QStringLiteral("TM Entry failed."));
    }
    // Every row is checked, and the refused entry fails each of them.
    for (QStandardItem *row : registerRows())
        QVERIFY(rowFailed(row));
}

// The window's binding and the page's transfer both connect the device's
// low-voltage signal to the page: still one box.
void TestChipTransfers::lowVoltageAtEntryWarnsOnce()
{
    QVERIFY(restart({"--low-voltage-entry"}, true));
    button(QStringLiteral("pushButton_SelectAll"))->click();

    QVERIFY(transfer([this] { button(QStringLiteral("pushButton_ReadSelected"))->click(); }));

    QCOMPARE(bench->prompts.messages.size(), 1);
    // Which text is right depends on whether the emulated chip reports low voltage at entry.
    QCOMPARE(bench->prompts.messages.constFirst().text,
             chip.emulated.reportsLowVoltageAtEntry ? kLowVoltage : QStringLiteral("TM Entry failed."));
}

void TestChipTransfers::lowVoltageWhileProgramming()
{
    QVERIFY(restart({"--low-voltage-programming"}));
    QList<Position> rowOne;
    // Every byte of row 1 is inverted, e.g. 0x3C becomes 0xC3, so the write would change each of
    // them.
    for (int byte = 0; byte < model().get_row_size(0, 1); ++byte) {
        rowOne << Position(1, byte);
        model().set_byte(0, 1, uchar(byte), uchar(~model().get_byte(0, 1, uchar(byte))));
    }
    checkOnly(rowOne);

    QVERIFY(transfer([this] { write(QStringLiteral("&WRITE + VERIFY")); }));

    QCOMPARE(bench->prompts.messages.size(), 1);
    QCOMPARE(bench->prompts.messages.constFirst().title, QStringLiteral("Plugin error"));
    QCOMPARE(bench->prompts.messages.constFirst().text, chip.emulated.lowVoltageWhileProgramming);
    for (const Position &position : qAsConst(rowOne))
        QVERIFY(rowFailed(registerRow(position)));
    // The failed programming leaves the chip exactly as it was restarted.
    QCOMPARE(bench->adapter(0).image(), image);
}

// While the chip keeps the write open, nothing may touch the records the
// transfer uses or the adapter it talks through; the selection may change.
void TestChipTransfers::heldOpenTransferLocksTheRecords()
{
    QVERIFY(restart({"--never-ready"}));
    QList<Position> rowOne;
    for (int byte = 0; byte < model().get_row_size(0, 1); ++byte)
        rowOne << Position(1, byte);
    checkOnly(rowOne);
    // Value cell of the first field of cell (1, 0); no editor may open on it while the write runs.
    QStandardItem *field = registerRow({1, 0})->child(0, 1);
    // Snapshots taken before the write, compared once it has ended.
    const QVector<uchar> values = allBytes();
    const QString loadFace = bench->part<QToolButton>(QStringLiteral("pushButton_Load"))->defaultAction()->text();
    // Slow answers keep the never-ready write open long enough for everything below.
    bench->setReceiveTime(kHeldReceiveMs);
    // Only adapter requests after this mark are checked at the end.
    const int mark = bench->adapter(0).mark();
    QSignalSpy handled(&bench->transfers(), &EepromTransferState::handled);
    // Armed so that a stray box cannot block the test; seen() must still be empty at the end.
    ModalWatcher watcher;
    watcher.pressButton(QStringLiteral("OK"));

    write(QStringLiteral("&WRITE"));
    QVERIFY(bench->transfers().isRunning());
    QVERIFY(!openEditor(field->index()));
    // Each disabled button is clicked as well, so a click that slipped through would show as a
    // request, a changed value or adapter traffic.
    for (const QString &name : QStringList{"pushButton_clearInput", "toolButton_saveNVMDump", "toolButton_loadNVMDump",
                                           "pushButton_ReadSelected", "pushButton_WriteSelected"}) {
        QVERIFY2(!button(name)->isEnabled(), qPrintable(name));
        QTest::mouseClick(button(name), Qt::LeftButton);
    }
    // Neither the Load button nor the manual-load menu entry may act while the transfer runs.
    bench->part<QToolButton>(QStringLiteral("pushButton_Load"))->click();
    bench->loadMenuAction(QStringLiteral("Manual &Load"))->trigger();
    // Changing the selection stays allowed; its effect is checked right after.
    button(QStringLiteral("pushButton_SelectNone"))->click();
    QVERIFY(bench->transfers().isRunning());

    QVERIFY(registerRow({1, 0})->checkState() == Qt::Unchecked);
    QVERIFY(bench->prompts.fileRequests.isEmpty());
    QVERIFY(bench->prompts.itemRequests.isEmpty());
    QVERIFY(bench->window().isEnabled());
    // An unchanged face shows the manual-load choice did not take hold.
    QCOMPARE(bench->part<QToolButton>(QStringLiteral("pushButton_Load"))->defaultAction()->text(), loadFace);
    QVERIFY(handled.wait(kTransferTimeoutMs));
    bench->setReceiveTime(0);

    // No OPEN, CLOSE or INFO after the mark: the load attempts never reached the adapter.
    QCOMPARE(bench->adapter(0).requests(mark).filter(QRegularExpression("^(OPEN|CLOSE|INFO)")), QStringList());
    QVERIFY(watcher.seen().isEmpty());
    QCOMPARE(bench->prompts.messages.size(), 1);
    QCOMPARE(bench->prompts.messages.constFirst().text, chip.emulated.neverReady);
    // The page's values and the chip both stay as before the write.
    QCOMPARE(allBytes(), values);
    QCOMPARE(bench->adapter(0).image(), image);
    // Once the transfer has ended, the clear, save and load buttons are enabled again.
    for (const QString &name : QStringList{"pushButton_clearInput", "toolButton_saveNVMDump", "toolButton_loadNVMDump"})
        QVERIFY2(button(name)->isEnabled(), qPrintable(name));
}

// What the device reports about a load while a transfer runs (as its reload
// after a write does) is acted on once the page has handled the end.
void TestChipTransfers::loadOutcomeDuringATransferWaitsForItsEnd()
{
    QVERIFY(restart({"--never-ready"}));
    checkOnly({{1, 0}});
    bench->setReceiveTime(kHeldReceiveMs);
    QSignalSpy handled(&bench->transfers(), &EepromTransferState::handled);
    ModalWatcher watcher;
    // Two Close presses are armed, yet exactly one box must appear.
    watcher.pressButton(QStringLiteral("Close"));
    watcher.pressButton(QStringLiteral("Close"));

    write(QStringLiteral("&WRITE"));
    QObject *plugin = bench->device(chip)->qobject;
    // invokeMethod on a signal emits it: a failed load and then a finished one, while the write
    // still runs.
    QVERIFY(QMetaObject::invokeMethod(plugin, "sig_PluginLoad_failed"));
    QVERIFY(QMetaObject::invokeMethod(plugin, "sig_PluginLoad_finished"));
    // Nothing is acted on yet: no box, and the cell is still checked.
    QVERIFY(bench->transfers().isRunning());
    QVERIFY(watcher.seen().isEmpty());
    QCOMPARE(registerRow({1, 0})->checkState(), Qt::Checked);
    QVERIFY(handled.wait(kTransferTimeoutMs));

    // After handled, the failure is shown once and the finished load clears the checks.
    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().constFirst().title, QStringLiteral("Auto-Load interruption"));
    QCOMPARE(registerRow({1, 0})->checkState(), Qt::Unchecked);
    // Ends with the device loaded, so the next test starts from a loaded page.
    QVERIFY(bench->waitLoaded(kLoadTimeoutMs));
}

// A manual loading dialog left open from an interruption, while the device
// has since been loaded automatically and is being read.
void TestChipTransfers::manualLoadingTakesNoOkDuringATransfer()
{
    if (!chip.emulated.detects)
        QSKIP("the chip's configuration is fixed: loading it never offers to skip to manual loading");
    bench->stopAdapters();
    QVERIFY(bench->startChip(0, chip, image, {"--silent"}));
    ModalWatcher watcher;
    // The auto-load offer is answered with Skip Auto-Load, which leads to the manual loading
    // dialog checked below.
    watcher.pressButton(QStringLiteral("Skip Auto-Load"));
    bench->loadMenuAction(QStringLiteral("Auto &Load"))->trigger();
    QVERIFY(watcher.waitForAnswered(1, kLoadTimeoutMs));
    // The QPointer turns null once the dialog is destroyed, which the end of the test relies on.
    QPointer<QDialog> dialog;
    // QTRY_VERIFY repeats the assignment until a modal dialog is active.
    QTRY_VERIFY((dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Profile settings"));
    // The device is then loaded automatically while that dialog stays open.
    QVERIFY(restart({}));
    checkOnly({{1, 0}});
    bench->setReceiveTime(kHeldReceiveMs);
    QSignalSpy handled(&bench->transfers(), &EepromTransferState::handled);
    // Any preload start during the read would mean the dialog's OK got through.
    QSignalSpy loading(bench->device(chip)->qobject, SIGNAL(sig_progress_Preloading_start()));

    button(QStringLiteral("pushButton_ReadSelected"))->click();
    // The open dialog is disabled while the read runs.
    QVERIFY(!dialog->isEnabled());
    auto *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    // Both a mouse click on OK and Return try to accept the dialog.
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::keyClick(dialog, Qt::Key_Return);
    QVERIFY(bench->transfers().isRunning());
    QVERIFY(handled.wait(kTransferTimeoutMs));

    QCOMPARE(loading.size(), 0);
    // The dialog survives the transfer, visible and enabled again.
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isEnabled());
    dialog->reject();
    // Rejecting closes the dialog and it is destroyed, nulling the QPointer.
    QTRY_VERIFY(!dialog);
    QVERIFY(bench->window().isEnabled());
}

// The reload that follows a write of the lock cell rebuilds the tree from the
// reloaded device, once the page has shown the values written.
void TestChipTransfers::lockWriteWithAutoReloadRebuildsTheTree()
{
    QVERIFY(restart({}));
    checkOnly({{kLockRow, 1}});
    // Byte 1 holds bits 8 to 15 of the row, so ORing in kLockBit >> 8 = 0x80 sets bit 15 of row 3.
    model().set_byte(0, kLockRow, 1, uchar(model().get_byte(0, kLockRow, 1) | (kLockBit >> 8)));
    const QString written = EepromItems::byteText(model().get_byte(0, kLockRow, 1));
    // With auto reload on, the write of the lock cell is followed by a reload.
    pagePart<QAbstractButton>(QStringLiteral("checkBox_AutoReload"))->setChecked(true);
    QString shownWhenRebuilt;
    bool idleWhenRebuilt = false;
    // At the first removal of top-level rows, the start of the rebuild, records what the lock cell
    // showed and whether the transfer had ended.
    const QMetaObject::Connection rebuilt =
        connect(&model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [&](const QModelIndex &parent) {
            if (parent.isValid() || !shownWhenRebuilt.isEmpty())
                return;
            QStandardItem *lockCell = registerRow({kLockRow, 1});
            shownWhenRebuilt = lockCell->parent()->child(lockCell->row(), 1)->text();
            idleWhenRebuilt = !bench->transfers().isRunning();
        });

    QVERIFY(transfer([this] { write(QStringLiteral("&WRITE")); }));
    // Disconnected before the captured locals go out of scope, so a later rebuild cannot reach
    // them.
    disconnect(rebuilt);
    // Switched off again so the setting does not outlast this test.
    pagePart<QAbstractButton>(QStringLiteral("checkBox_AutoReload"))->setChecked(false);

    QCOMPARE(shownWhenRebuilt, written);
    QVERIFY(idleWhenRebuilt);
    for (QStandardItem *row : registerRows()) {
        QCOMPARE(row->checkState(), Qt::Unchecked);
        QVERIFY(uncoloured(row));
    }
    // Only detecting chips read the lock bit back on reload, so only they come back locked.
    const bool locked = chip.emulated.detects;
    QCOMPARE(bench->device(chip)->nvm_locked, locked);
    QCOMPARE(button(QStringLiteral("pushButton_WriteSelected"))->isEnabled(), !locked);
    QCOMPARE(button(QStringLiteral("pushButton_WriteSelected"))->toolTip(),
             locked ? QStringLiteral("NVM lock bit is set") : QString());
    QVERIFY(bench->prompts.messages.isEmpty());
}

VOLTARIS_TEST_ENTRY("transfers")
{
    return runChipTest<TestChipTransfers>(argc, argv);
}

#include "tst_chiptransfers.moc"
