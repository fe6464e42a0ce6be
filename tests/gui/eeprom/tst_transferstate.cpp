// The EEPROM page's transfers with a device that plays a script and can hold
// its transfer open: what may run meanwhile, when the end counts as handled,
// how the rows are painted from the result and the result flags, and the
// boxes for the device's warnings.

#include "testregistry.h"
#include "rowcolours.h"
#include "eeprompagebench.h"
#include "eepromitems.h"
#include "gateddevice.h"
#include "menuactions.h"
#include "scriptedprompts.h"

#include "eeprom/eepromtransferstate.h"
#include "eeprom/model_eeprom_root.h"
#include "eeprom/qteepromwidget.h"
#include "eeprom/view_eeprom.h"
#include "interfaces/startoptions.h"
#include "templates/item_roles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QProgressBar>
#include <QSpinBox>
#include <QStandardItem>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Upper bound in milliseconds for each wait on the page's handled signal; a wait that reaches it
// returns false, so the surrounding QVERIFY fails instead of the test hanging.
constexpr int kTimeoutMs = 10000;

// A row whose background has no brush yields an invalid QColor, so "no colour" compares equal to
// QColor(); any set brush gives its colour, such as kFailedRow or kPendingRow.
QColor rowColour(const QStandardItem *row)
{
    return row->background().style() == Qt::NoBrush ? QColor() : row->background().color();
}

} // namespace

// The bench and the scripted prompts live for the whole run, while init() builds a fresh device
// and page for every test. cleanup() releases the device and waits until no transfer runs before
// the page and device go, so a test that leaves the device holding its transfer does not leave a
// running transfer to the next one.
class TestTransferState : public QObject
{
    Q_OBJECT

private:
    // Looks the button up by object name among the page's children; a name that is not there gives
    // null.
    QAbstractButton *button(const QString &name) const { return page->findChild<QAbstractButton *>(name); }
    // The action with this text in the menu of the page's write tool button.
    QAction *writeAction(const QString &text) const;
    // Runs the command and waits until the page has handled the transfer's end.
    bool transfer(const std::function<void()> &command) const;
    // Returns the editor widget the view placed on the cell, or null when the view opened none,
    // which is how the tests see that editing was refused.
    QWidget *openEditor(const QModelIndex &index) const;
    // The value sits in column 1 under the same parent as the row's first cell, at the same row
    // number.
    QStandardItem *valueCell(QStandardItem *row) const { return row->parent()->child(row->row(), 1); }

    // Created once in initTestCase() and kept across tests.
    std::unique_ptr<EepromPageBench> bench;
    // Records the message boxes and file requests the page asks for; its lists are cleared in
    // init() so each test counts from zero.
    std::unique_ptr<ScriptedPrompts> scripted;
    // Handed to each page by pointer, so it outlives every page built in init().
    StartOptions options;
    // Rebuilt per test; reset in cleanup() only after the page that points at it is gone.
    std::unique_ptr<GatedDevice> device;
    std::unique_ptr<QtEEPROMWidget> page;
    model_eeprom_root *model = nullptr;
    view_eeprom *view = nullptr;
    // The register rows of the current model, collected again in init() because each test builds a
    // new page and model.
    QList<QStandardItem *> rows;

private slots:
    void initTestCase()
    {
        bench = std::make_unique<EepromPageBench>();
        scripted = std::make_unique<ScriptedPrompts>();
    }

    // The mapping is applied before the device is set, and the window must be active before the
    // tests click or double click into it.
    void init()
    {
        device = std::make_unique<GatedDevice>();
        page = std::make_unique<QtEEPROMWidget>(&options);
        model = EepromPageBench::model(*page);
        view = EepromPageBench::view(*page);
        QVERIFY(page->apply_mapping(EepromPageBench::description(requireShippedChip("pluginKVR2730"))));
        page->set_device(device.get());
        page->resize(650, 740);
        page->show();
        QApplication::setActiveWindow(page.get());
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        rows = EepromItems::registerRows(*model);
        scripted->messages.clear();
        scripted->fileRequests.clear();
    }

    // Releasing first ends a transfer the device still holds; QTRY_VERIFY then polls until the
    // page has left the running state. The page is reset before the device because the page was
    // given the device's raw pointer.
    void cleanup()
    {
        device->release();
        QTRY_VERIFY(!page->transferState().isRunning());
        page.reset();
        device.reset();
    }

    // The page's own flags say which rows failed, even when the transfer as
    // a whole reports success; rows not checked keep no colour.
    void resultFlagsPaintTheirRowsFailed()
    {
        rows.at(0)->setCheckState(Qt::Checked);
        rows.at(2)->setCheckState(Qt::Checked);
        // Only entry 2 is flagged; rows 0 and 2 are checked, so row 0 must stay colourless and row
        // 1, never checked, must too.
        device->failedEntries = {2};

        QVERIFY(transfer([this] { writeAction("&WRITE")->trigger(); }));

        QCOMPARE(rowColour(rows.at(0)), QColor());
        QCOMPARE(rowColour(rows.at(2)), kFailedRow);
        // The value cell of a failed row is painted as well, not only its first cell.
        QCOMPARE(rowColour(valueCell(rows.at(2))), kFailedRow);
        QCOMPARE(rowColour(rows.at(1)), QColor());
    }

    // Rows not tried are not done: a false result paints every checked row.
    void falseResultPaintsEveryCheckedRowFailed()
    {
        rows.at(0)->setCheckState(Qt::Checked);
        rows.at(3)->setCheckState(Qt::Checked);
        // No entry is flagged here; the false result alone must mark every checked row.
        device->result = false;

        QVERIFY(transfer([this] { button("pushButton_ReadSelected")->click(); }));

        // With rows 0 and 3 checked, exactly those two get kFailedRow and every other row keeps an
        // invalid colour.
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rowColour(rows.at(i)), i == 0 || i == 3 ? kFailedRow : QColor());
    }

    // Work waiting for the transfer runs once the tree shows what the
    // transfer read, and not before.
    void endIsHandledAfterTheTreeShowsTheValues()
    {
        // With held set, the transfer stays open until release(); storedByte is the value the read
        // returns.
        device->held = true;
        device->storedByte = 0xC3;
        QStandardItem *readRow = nullptr;
        // The row with row key 1 and byte key 0; if several matched, the last one would be kept.
        for (QStandardItem *row : qAsConst(rows)) {
            if (row->data(RowKeyRole).toInt() == 1 && row->data(ByteKeyRole).toInt() == 0)
                readRow = row;
        }
        QVERIFY(readRow);
        QString shownWhenIdle;
        bool ranWhileRunning = false;

        button("pushButton_ReadSelected")->click();
        QVERIFY(page->transferState().isRunning());
        // Queued while the transfer runs; the callback records the cell text and the running state
        // at the moment it is finally called.
        page->transferState().whenIdle([&] {
            shownWhenIdle = valueCell(readRow)->text();
            ranWhileRunning = page->transferState().isRunning();
        });
        // An empty text here shows the callback was not run at once while the transfer was still
        // open.
        QVERIFY(shownWhenIdle.isEmpty());
        // The spy exists before release() so a handled emission made during the release is not
        // missed.
        QSignalSpy handled(&page->transferState(), &EepromTransferState::handled);
        device->release();
        QVERIFY(handled.wait(kTimeoutMs));

        // The read byte 0xC3 is already shown as the text "0xC3" when the queued work runs.
        QCOMPARE(shownWhenIdle, QStringLiteral("0xC3"));
        QVERIFY(!ranWhileRunning);
    }

    // While the device holds the transfer open, the records and the device
    // stay the transfer's; the selection may change.
    void heldTransferLeavesOnlyTheSelection()
    {
        device->held = true;
        QStandardItem *field = rows.at(0)->child(0, 1);
        // A snapshot of the whole model, compared later to prove that nothing the held transfer
        // owns was changed.
        const QVariantList before = EepromPageBench::snapshot(*model);

        button("pushButton_ReadSelected")->click();
        // While the transfer is held, double clicking a field opens no editor.
        QVERIFY(!openEditor(field->index()));
        for (const char *name : {"pushButton_ReadSelected", "pushButton_WriteSelected", "pushButton_clearInput",
                                 "toolButton_saveNVMDump", "toolButton_loadNVMDump"}) {
            QVERIFY2(!button(name)->isEnabled(), name);
            // Clicking a disabled button must change nothing either.
            QTest::mouseClick(button(name), Qt::LeftButton);
        }
        // Calling the slots directly gets round the disabled buttons, so the page itself must
        // refuse them while the transfer runs.
        page->on_pushButton_clearInput_clicked();
        page->on_toolButton_loadNVMDump_clicked();
        page->on_pushButton_ReadSelected_clicked();
        QCOMPARE(EepromPageBench::snapshot(*model), before);
        // Selecting stays allowed: row 1 becomes checked and takes the pending colour.
        button("pushButton_SelectAll")->click();
        QCOMPARE(rows.at(1)->checkState(), Qt::Checked);
        QCOMPARE(rowColour(rows.at(1)), kPendingRow);
        QVERIFY(scripted->fileRequests.isEmpty());

        QVERIFY(transfer([this] { device->release(); }));
        // Only the read started before the held period reached the device; the direct read slot
        // call added none.
        QCOMPARE(device->calls.size(), 1);
        for (const char *name : {"pushButton_ReadSelected", "pushButton_WriteSelected", "pushButton_clearInput",
                                 "toolButton_saveNVMDump", "toolButton_loadNVMDump"})
            QVERIFY2(button(name)->isEnabled(), name);
        QVERIFY(openEditor(field->index()));
    }

    // The value in an editor still open goes into the model before the device
    // gets its copy.
    void openEditorIsCommittedFirst()
    {
        QStandardItem *field = nullptr;
        // The first child of row 2 whose value cell uses a spin box editor and is editable; the
        // loop stops once one is found.
        for (int k = 0; k < rows.at(2)->rowCount() && !field; ++k) {
            if (rows.at(2)->child(k, 1)->data(EditorKindRole).toInt() == SpinEditor
                && rows.at(2)->child(k, 1)->data(FieldEditableRole).toBool())
                field = rows.at(2)->child(k, 1);
        }
        QVERIFY2(field, "row 1, byte 0 has a number field");
        auto *editor = qobject_cast<QSpinBox *>(openEditor(field->index()));
        QVERIFY(editor);
        // The value is only in the open editor; nothing has committed it to the model yet.
        editor->setValue(1);

        QVERIFY(transfer([this] { writeAction("&WRITE")->trigger(); }));

        // The write closed the editor as it committed its value.
        QVERIFY(!view->indexWidget(field->index()));
        // The byte the device received matches the model's byte at (0, 1, 0), and it is not zero,
        // so the edited value took part.
        QCOMPARE(device->calls.constFirst().byteSeen, model->get_byte(0, 1, 0));
        QVERIFY(device->calls.constFirst().byteSeen != 0);
    }

    // The chosen write stays the button's default; Auto Reload goes along.
    void writeKindsAndAutoReload()
    {
        auto *write = page->findChild<QToolButton *>(QStringLiteral("pushButton_WriteSelected"));
        // The first write verifies but Auto Reload is still off, giving the pair (true, false).
        QVERIFY(transfer([this] { writeAction("&WRITE + VERIFY")->trigger(); }));
        QCOMPARE(write->defaultAction()->text(), QStringLiteral("&WRITE + VERIFY"));
        page->findChild<QCheckBox *>(QStringLiteral("checkBox_AutoReload"))->setChecked(true);
        // Clicking the button runs its default action, which is now WRITE + VERIFY, this time with
        // Auto Reload on.
        QVERIFY(transfer([write] { write->click(); }));
        QVERIFY(transfer([this] { writeAction("&WRITE")->trigger(); }));
        QCOMPARE(write->defaultAction()->text(), QStringLiteral("&WRITE"));

        QCOMPARE(device->calls.size(), 3);
        // Each pair is (verify, autoreload) for the three calls in order; every call is a write.
        const QList<QPair<bool, bool>> expected{{true, false}, {true, true}, {false, true}};
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY(device->calls.at(i).write);
            QCOMPARE(device->calls.at(i).verify, expected.at(i).first);
            QCOMPARE(device->calls.at(i).autoreload, expected.at(i).second);
        }
    }

    // Each emission shows its box once, however many transfers connected the device.
    void warningsOncePerEmission()
    {
        // Played by the device during every transfer it runs.
        device->emissions = [](GatedDevice &played) {
            emit played.eepromEntryFailed();
            emit played.eepromWaitTimeElapsed();
            emit played.eepromLowVoltage();
            emit played.eepromProgressChanged(0, 5, 3);
        };
        // Two transfers connect the device twice; if the first transfer's connections stayed, the
        // second would show each box twice instead of once.
        for (int transfers = 1; transfers <= 2; ++transfers)
            QVERIFY(transfer([this] { button("pushButton_ReadSelected")->click(); }));

        QStringList shown;
        for (const Prompts::Message &message : qAsConst(scripted->messages)) {
            QCOMPARE(message.icon, QMessageBox::Warning);
            QCOMPARE(message.title, QStringLiteral("Voltaris"));
            QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            shown << message.text;
        }
        // Texts in the order of the emissions; the progress emission adds no box.
        const QStringList once{"TM Entry failed.", "Wait for busy=0 timeout.",
                               "Programming voltage too low.\n[Condition VBA>30V required.]"};
        QCOMPARE(shown, once + once);
        auto *bar = page->findChild<QProgressBar *>(QStringLiteral("progressBar_EEPROM"));
        // After the emission (0, 5, 3) the bar ends with maximum 5 and value 3.
        QCOMPARE(bar->maximum(), 5);
        QCOMPARE(bar->value(), 3);
    }

    void verificationFailedBox()
    {
        // The address 0x1A shows in the text as upper case hex with a 0x prefix.
        page->slot_Verification_failed(0x1A);

        QCOMPARE(scripted->messages.size(), 1);
        QCOMPARE(scripted->messages.constFirst().icon, QMessageBox::Information);
        QCOMPARE(scripted->messages.constFirst().title, QStringLiteral("Verification failed"));
        QCOMPARE(scripted->messages.constFirst().text, QStringLiteral("Address 0x1A was not written properly!"));
    }
};

QAction *TestTransferState::writeAction(const QString &text) const
{
    return MenuActions::menuAction(*page->findChild<QToolButton *>(QStringLiteral("pushButton_WriteSelected")), text);
}

bool TestTransferState::transfer(const std::function<void()> &command) const
{
    // The spy is made before the command runs so that a handled signal emitted during the command
    // itself still counts; the result is false when none arrives within kTimeoutMs.
    QSignalSpy handled(&page->transferState(), &EepromTransferState::handled);
    command();
    return handled.wait(kTimeoutMs);
}

// As a user does: a double click on the cell (QTest's double click lacks the first click).
QWidget *TestTransferState::openEditor(const QModelIndex &index) const
{
    // Scrolling first keeps the cell's visual rectangle inside the viewport, so the clicks land on
    // it.
    view->scrollTo(index);
    const QPoint centre = view->visualRect(index).center();
    // A single click first, then the double click, so the view gets the full click sequence.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    return view->indexWidget(index);
}

VOLTARIS_TEST_MAIN("transferstate", TestTransferState)
#include "tst_transferstate.moc"
