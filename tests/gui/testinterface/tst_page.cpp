// The test-interface page: its form and first state, the interface choice,
// register selection, building and running the SPI batch, and the Open button.

#include "testregistry.h"
#include "logcapture.h"
#include "screenshot.h"
#include "scriptedprompts.h"
#include "testinterfacefixtures.h"
#include "testinterfacepage.h"
#include "testinterfacetrees.h"
#include "host/applicationidentity.h"
#include "testinterface/testinterfacereader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QSpinBox>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The debug line the page logs for interface index 0, SPI, whose frame identifiers are both 0; a
// new page writes it once, and so does every switch back to index 0.
const QString kSpiDebugLine = QStringLiteral("debug: Current_Index = 0; FRAME ID RX: 0x0; FRAME ID TX: 0x0");

// Checks each row named in paths, where a colon separates the levels, so "SUBS:0x3" is the child
// "0x3" of "SUBS". Every path must name an existing row, since the row rowAt returns is used
// directly.
void check(QTreeWidget *tree, const QStringList &paths)
{
    for (const QString &path : paths)
        rowAt(tree, path.split(QLatin1Char(':')))->setCheckState(0, Qt::Checked);
}

} // namespace

class TestPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { applyApplicationIdentity(); }

    // Runs before each test function: reset destroys the previous page and a new one is loaded
    // with bench.xml, so tree_ must be taken again after the reset and no test sees another's
    // values, checks or batch.
    void init()
    {
        page_.reset(new QtTestInterfaceWidget);
        QVERIFY(page_->openTestinterface(fixturePath(QStringLiteral("bench.xml"))));
        tree_ = pageTree(page_.get());
    }

    void newPage()
    {
        // The capture starts before the page is built, so the line its constructor writes is
        // caught; exactly one Current_Index line must appear.
        LogCapture log;
        QtTestInterfaceWidget page;
        QCOMPARE(log.lines().filter(QStringLiteral("Current_Index")), QStringList{kSpiDebugLine});
        QCOMPARE(page.objectName(), QStringLiteral("QtTestInterfaceWidget"));
        QCOMPARE(page.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(page.size(), QSize(652, 633));
        auto *interfaces = pageWidget<QComboBox>(&page, "comboBox_Interface");
        QCOMPARE(interfaces->currentText(), QStringLiteral("SPI"));
        QCOMPARE(page.interfaceIndex(), 0);
        QVERIFY(!pageWidget<QLabel>(&page, "label_Baudrate")->isEnabled());
        // The baud-rate box is disabled while SPI is chosen but already holds its range: 300 to
        // 38400 in steps of 100, starting at 4800 and shown with its suffix.
        auto *baudrate = pageWidget<QSpinBox>(&page, "spinBox_BaudRate");
        QVERIFY(!baudrate->isEnabled());
        QCOMPARE(baudrate->value(), 4800);
        QCOMPARE(baudrate->suffix(), QStringLiteral("bps"));
        QCOMPARE(baudrate->text(), QStringLiteral("4800bps"));
        QCOMPARE(baudrate->minimum(), 300);
        QCOMPARE(baudrate->maximum(), 38400);
        QCOMPARE(baudrate->singleStep(), 100);
        QVERIFY(!pageWidget<QCheckBox>(&page, "checkBox_enableLogging")->isEnabled());
        QTableWidget *batch = pageBatch(&page);
        QCOMPARE(batch->rowCount(), 0);
        QCOMPARE(batch->horizontalHeaderItem(0)->text(), QStringLiteral("Send"));
        QCOMPARE(batch->horizontalHeaderItem(1)->text(), QStringLiteral("Received"));
        QCOMPARE(batch->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(batch->selectionBehavior(), QAbstractItemView::SelectRows);
        // A new page has no description loaded: the tree is empty and so is the file name.
        QCOMPARE(pageTree(&page)->topLevelItemCount(), 0);
        QCOMPARE(pageTree(&page)->headerItem()->text(1), QStringLiteral("Value"));
        QVERIFY(page.testInterfaceFileName().isEmpty());
    }

    // One row per button: its object name, text, tool tip and whether it must have an icon; the
    // icon-only tool buttons have empty text.
    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<bool>("icon");
        QTest::newRow("open") << "toolButton_Open" << "" << "Open ZELT Test Interface File..." << true;
        QTest::newRow("clear") << "toolButton_Clear" << "" << "Clear" << true;
        QTest::newRow("save content") << "toolButton_saveContent" << "" << "save content to XML file" << true;
        QTest::newRow("log file") << "toolButton_selectLogfile" << "" << "select logfile" << true;
        QTest::newRow("log") << "checkBox_enableLogging" << "log" << "log to file" << false;
        QTest::newRow("select all") << "pushButton_SelAll" << "Select All" << "" << false;
        QTest::newRow("clear selection") << "pushButton_ClearSel" << "Clear selection" << "" << false;
        QTest::newRow("read") << "pushButton_Read" << "Read selection" << "Read the selected registers" << false;
        QTest::newRow("write") << "pushButton_Write" << "Write selection" << "Write the selected registers" << false;
        QTest::newRow("clear input") << "pushButton_clearInput" << "Clear Input" << "" << false;
        QTest::newRow("open batch") << "toolButton_openBatch" << "" << "open batch file" << true;
        QTest::newRow("save batch") << "toolButton_saveBatch" << "" << "save batch file" << true;
        QTest::newRow("clear batch") << "toolButton_clearBatch" << "" << "clear batch" << true;
        QTest::newRow("delete item") << "toolButton_clearItem" << "" << "delete selected item" << true;
        QTest::newRow("Wr") << "toolButton_addSelectedWr" << "Wr" << "add selected SPI commands as 'write' commands"
                            << false;
        QTest::newRow("Rd") << "toolButton_addSelectedRd" << "Rd" << "add selected SPI commands as 'read' commands"
                            << false;
        QTest::newRow("delay") << "toolButton_addDelay" << "" << "add delay" << true;
        QTest::newRow("send") << "toolButton_sendBatch" << "" << "send batch" << true;
    }

    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        QFETCH(bool, icon);
        auto *button = pageWidget<QAbstractButton>(page_.get(), qPrintable(name));
        QCOMPARE(button->text(), text);
        QCOMPARE(button->toolTip(), toolTip);
        // Compares presence only, so a row with icon false requires that the button has no icon at
        // all.
        QCOMPARE(!button->icon().isNull(), icon);
    }

    void interfaceTable()
    {
        // The combo's entries in order, index 0 being SPI; the two lists below give each entry's
        // receive and transmit frame identifiers, which the page keeps under RxFrameIdRole and
        // TxFrameIdRole.
        const QStringList texts{"SPI", "LIN (ZELT5, Morvant)", "LIN (ZELT5, Europe 1)", "LIN (ZELT5, Europe 2)",
                                "LIN (ZELT VDA, Regulator 1)", "LIN (ZELT VDA, Regulator 2)",
                                "LIN (ZELT 6, Regulator 1)", "LIN (ZELT 6, Regulator 2)",
                                "LIN (Heron, Kelsar-Version)", "LIN (Heron, Other Versions)"};
        const QList<int> rx{0, 0x20, 0xE9, 0x6A, 0xE9, 0x6A, 0xE9, 0x6A, 0xE9, 0xE9};
        const QList<int> tx{0, 0x55, 0x55, 0xD6, 0x55, 0xD6, 0x55, 0xD6, 0x61, 0x55};
        auto *interfaces = pageWidget<QComboBox>(page_.get(), "comboBox_Interface");
        QCOMPARE(interfaces->count(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(interfaces->itemText(i), texts.at(i));
            QCOMPARE(interfaces->itemData(i, RxFrameIdRole).toInt(), rx.at(i));
            QCOMPARE(interfaces->itemData(i, TxFrameIdRole).toInt(), tx.at(i));
        }
    }

    // Only the LIN interfaces have a baud rate; each change writes its frame
    // identifiers to the debug log.
    void interfaceChoice_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("baudrate");
        QTest::addColumn<QString>("line");
        QTest::newRow("LIN (Heron, Kelsar-Version)") << 8 << true
            << "debug: Current_Index = 8; FRAME ID RX: 0xe9; FRAME ID TX: 0x61";
        QTest::newRow("LIN (ZELT5, Morvant)") << 1 << true
            << "debug: Current_Index = 1; FRAME ID RX: 0x20; FRAME ID TX: 0x55";
        // Index -1 leaves no interface chosen; the baud rate is enabled here too, so of the
        // indices tried only SPI disables it, and both identifiers log as 0x0.
        QTest::newRow("none") << -1 << true << "debug: Current_Index = -1; FRAME ID RX: 0x0; FRAME ID TX: 0x0";
    }

    void interfaceChoice()
    {
        QFETCH(int, index);
        QFETCH(bool, baudrate);
        QFETCH(QString, line);
        auto *interfaces = pageWidget<QComboBox>(page_.get(), "comboBox_Interface");
        // The capture starts after init, so the load's lines are left out and exactly two lines
        // are expected: the chosen index's and the SPI line from returning to index 0.
        LogCapture log;
        interfaces->setCurrentIndex(index);
        QCOMPARE(pageWidget<QLabel>(page_.get(), "label_Baudrate")->isEnabled(), baudrate);
        QCOMPARE(pageWidget<QSpinBox>(page_.get(), "spinBox_BaudRate")->isEnabled(), baudrate);
        // Going back to SPI must disable the box again, whatever the row enabled.
        interfaces->setCurrentIndex(0);
        QVERIFY(!pageWidget<QSpinBox>(page_.get(), "spinBox_BaudRate")->isEnabled());
        QCOMPARE(log.lines().filter(QStringLiteral("Current_Index")), (QStringList{line, kSpiDebugLine}));
    }

    // The words of read and write commands, from register values that carry
    // their address bits.
    void batchWords_data()
    {
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("rows");
        // REG3 is given 0x0C05 in the test; a write word is that value with bit 15 set, 0x0C05 |
        // 0x8000 = 0x8c05, and a read word is the value as it stands, 0x0c05.
        QTest::newRow("write register 3") << QStringList{"REG3"} << "toolButton_addSelectedWr" << QStringList{"0x8c05"};
        QTest::newRow("read register 3") << QStringList{"REG3"} << "toolButton_addSelectedRd" << QStringList{"0x0c05"};
        QTest::newRow("write subregister 1/2") << QStringList{"SUBS:0x2 - DATA"} << "toolButton_addSelectedWr"
                                               << QStringList{"0x867f"};
        // REG5 never got a value, so its read word is just its address bits, 0x1400.
        QTest::newRow("read register 5, never written") << QStringList{"REG5"} << "toolButton_addSelectedRd"
                                                        << QStringList{"0x1400"};
        // Checking SUBS covers its three subregisters, giving 0x0400, 0x067f and 0x0700 in tree
        // order; EMPTY has no subregisters and adds no word, so five checked rows give six words.
        QTest::newRow("every register") << QStringList{"R1", "REG3", "SUBS", "REG5", "EMPTY"}
                                        << "toolButton_addSelectedRd"
                                        << QStringList{"0x0000", "0x0c05", "0x0400", "0x067f", "0x0700", "0x1400"};
        QTest::newRow("some subregisters") << QStringList{"SUBS:0x0 - CTRL", "SUBS:0x3"}
                                           << "toolButton_addSelectedWr" << QStringList{"0x8400", "0x8700"};
        // With nothing checked the button adds no rows.
        QTest::newRow("nothing") << QStringList{} << "toolButton_addSelectedWr" << QStringList{};
    }

    void batchWords()
    {
        QFETCH(QStringList, checked);
        QFETCH(QString, button);
        QFETCH(QStringList, rows);
        // Values are set before the checks so the batch words can be traced from them; DATA keeps
        // all of 0x067F, as its write word 0x867f shows.
        rowAt(tree_, {"REG3"})->setData(1, Qt::DisplayRole, 0x0C05);
        rowAt(tree_, {"SUBS", "0x2 - DATA"})->setData(1, Qt::DisplayRole, 0x067F);
        check(tree_, checked);
        // Adding commands must not touch the tree: values, field values and check states are
        // compared as text before and after.
        const QStringList before = describeTree(tree_);
        clickButton(page_.get(), qPrintable(button));
        QCOMPARE(batchRows(page_.get()), rows);
        QCOMPARE(describeTree(tree_), before);
        // Only the first row is inspected, and only when there is one, as the "nothing" row has
        // none.
        const QTableWidgetItem *first = pageBatch(page_.get())->item(0, 0);
        if (first) {
            QCOMPARE(first->data(IsTransferRole).toBool(), true);
            QCOMPARE(first->data(IsDelayRole).toBool(), false);
            // The word kept under SpiWordRole must match the text: for "0x8c05", mid(2) gives
            // "8c05", read in base 16 as 0x8C05.
            QCOMPARE(first->data(SpiWordRole).toInt(), first->text().mid(2).toInt(nullptr, 16));
        }
    }

    // A register with only some subregisters checked covers only those.
    void partialSelection()
    {
        rowAt(tree_, {"SUBS", "0x2 - DATA"})->setData(1, Qt::DisplayRole, 0x067F);
        check(tree_, {"SUBS:0x3"});
        // Checking one of SUBS's three subregisters leaves the parent partially checked.
        QCOMPARE(rowAt(tree_, {"SUBS"})->checkState(0), Qt::PartiallyChecked);
        // Reads only 0x3, which drops to its address bits 0x0700; CTRL, never given a value, still
        // has no display data, and the unchecked DATA keeps 0x067F.
        clickButton(page_.get(), "pushButton_Read");
        QCOMPARE(valueOf(rowAt(tree_, {"SUBS", "0x3"})), 0x0700);
        QVERIFY(!rowAt(tree_, {"SUBS", "0x0 - CTRL"})->data(1, Qt::DisplayRole).isValid());
        QCOMPARE(valueOf(rowAt(tree_, {"SUBS", "0x2 - DATA"})), 0x067F);
    }

    void selectAllAndClearSelection()
    {
        // Select All checks every top-level row and, as the DATA row shows, the subregisters too.
        clickButton(page_.get(), "pushButton_SelAll");
        for (int i = 0; i < tree_->topLevelItemCount(); ++i)
            QCOMPARE(tree_->topLevelItem(i)->checkState(0), Qt::Checked);
        QCOMPARE(rowAt(tree_, {"SUBS", "0x2 - DATA"})->checkState(0), Qt::Checked);
        clickButton(page_.get(), "pushButton_ClearSel");
        // EMPTY is left out of this loop because its state does not follow Clear selection; it is
        // tested on its own below.
        for (const char *name : {"R1", "REG3", "SUBS", "REG5"})
            QCOMPARE(rowAt(tree_, {QString::fromLatin1(name)})->checkState(0), Qt::Unchecked);
        QCOMPARE(rowAt(tree_, {"SUBS", "0x2 - DATA"})->checkState(0), Qt::Unchecked);
        // Without subregisters to take its state from, it keeps its own.
        QCOMPARE(rowAt(tree_, {"EMPTY"})->checkState(0), Qt::Checked);
    }

    // Reading sets the selected values to 0, which leaves their address bits;
    // writing changes nothing.
    void readAndWriteSelection()
    {
        // REG5 is not checked: its 0xFFFF is stored as 0x140F, address bits 0x1400 plus only
        // 0x000F of the rest, and Read below leaves it so.
        rowAt(tree_, {"REG3"})->setData(1, Qt::DisplayRole, 0x0C05);
        rowAt(tree_, {"REG5"})->setData(1, Qt::DisplayRole, 0xFFFF);
        check(tree_, {"REG3"});
        // Write must leave every value, field value and check state as it was.
        const QStringList before = describeTree(tree_);
        clickButton(page_.get(), "pushButton_Write");
        QCOMPARE(describeTree(tree_), before);
        // Read zeroes the checked REG3 down to its address bits: 0x0C05 becomes 0x0C00, and its
        // field D follows with 0.
        clickButton(page_.get(), "pushButton_Read");
        QCOMPARE(valueOf(rowAt(tree_, {"REG3"})), 0x0C00);
        QCOMPARE(fieldValueOf(rowAt(tree_, {"REG3", "D"})), 0);
        QCOMPARE(valueOf(rowAt(tree_, {"REG5"})), 0x140F);
    }

    void clearInputZeroesEveryValue()
    {
        // Only two values are set, yet Clear Input gives every register and subregister its bare
        // address bits, 0x0700 and 0x1400 included for rows never set.
        rowAt(tree_, {"REG3"})->setData(1, Qt::DisplayRole, 0x0C05);
        rowAt(tree_, {"SUBS", "0x2 - DATA"})->setData(1, Qt::DisplayRole, 0x067F);
        clickButton(page_.get(), "pushButton_clearInput");
        QCOMPARE(valueOf(rowAt(tree_, {"REG3"})), 0x0C00);
        QCOMPARE(valueOf(rowAt(tree_, {"SUBS", "0x2 - DATA"})), 0x0600);
        QCOMPARE(valueOf(rowAt(tree_, {"SUBS", "0x3"})), 0x0700);
        QCOMPARE(valueOf(rowAt(tree_, {"REG5"})), 0x1400);
        // SUBS itself carries no value, only its subregisters do.
        QVERIFY(!rowAt(tree_, {"SUBS"})->data(1, Qt::DisplayRole).isValid());
        // REG3 was never checked here, so this only shows Clear Input leaves it unchecked.
        QCOMPARE(rowAt(tree_, {"REG3"})->checkState(0), Qt::Unchecked);
    }

    // The batch runs on the window's thread: it returns once every pause is
    // waited out, with 0x0000 received for each word.
    void batchRun()
    {
        // The prompts object answers the next delay dialog with 200 instead of showing it.
        ScriptedPrompts prompts;
        prompts.answerInteger(200);
        rowAt(tree_, {"REG3"})->setData(1, Qt::DisplayRole, 0x0C05);
        check(tree_, {"REG3"});
        // Builds three rows: the read word 0x0c05, a 200 ms delay and the write word 0x8c05.
        clickButton(page_.get(), "toolButton_addSelectedRd");
        clickButton(page_.get(), "toolButton_addDelay");
        clickButton(page_.get(), "toolButton_addSelectedWr");
        // The clock times the whole send; since the click returns only after the delay, at least
        // 200 ms must pass, and the failure message gives the time measured.
        QElapsedTimer clock;
        clock.start();
        clickButton(page_.get(), "toolButton_sendBatch");
        QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
        const QStringList ran{"0x0c05 -> 0x0000", "Delay:200 ms", "0x8c05 -> 0x0000"};
        QCOMPARE(batchRows(page_.get()), ran);
        // Sending again fills the same Received cells instead of adding rows, so the rows read as
        // before.
        clickButton(page_.get(), "toolButton_sendBatch");
        QCOMPARE(batchRows(page_.get()), ran);
        // Row 1 is the delay: it is marked as a delay, not a transfer, and keeps its length in
        // DelayMsRole.
        const QTableWidgetItem *delay = pageBatch(page_.get())->item(1, 0);
        QCOMPARE(delay->data(IsDelayRole).toBool(), true);
        QCOMPARE(delay->data(IsTransferRole).toBool(), false);
        QCOMPARE(delay->data(DelayMsRole).toInt(), 200);
    }

    void delayDialog()
    {
        // Two answers are queued: 0 for the first click and no value, as from a cancelled dialog,
        // for the second, so only one row, of 0 ms, is added; 0 passes since the minimum is 0.
        ScriptedPrompts prompts;
        prompts.answerInteger(0);
        prompts.answerInteger(std::nullopt);
        clickButton(page_.get(), "toolButton_addDelay");
        clickButton(page_.get(), "toolButton_addDelay");
        QCOMPARE(batchRows(page_.get()), QStringList{"Delay:0 ms"});
        // Only the first request's settings are checked: a default of 25 ms, from 0 to 5000 in
        // steps of 1.
        const Prompts::IntegerRequest &request = prompts.integerRequests.constFirst();
        QCOMPARE(request.title, QStringLiteral("Enter delay time"));
        QCOMPARE(request.label, QStringLiteral("Delay[ms] (+110ms com delay):"));
        QCOMPARE(request.value, 25);
        QCOMPARE(request.minimum, 0);
        QCOMPARE(request.maximum, 5000);
        QCOMPARE(request.step, 1);
    }

    // Cells show the batch; nobody edits them. A row without a step is passed over.
    void batchCells()
    {
        // R1 and REG5 give the read words 0x0000 and 0x1400.
        check(tree_, {"R1", "REG5"});
        clickButton(page_.get(), "toolButton_addSelectedRd");
        QTableWidget *batch = pageBatch(page_.get());
        // The inserted row between them has no items; sending passes it over, so batchRows shows
        // it as "(none)" with no received text.
        batch->insertRow(1);
        clickButton(page_.get(), "toolButton_sendBatch");
        QCOMPARE(batchRows(page_.get()), (QStringList{"0x0000 -> 0x0000", "(none)", "0x1400 -> 0x0000"}));
        // Both the Send and the Received cell of a filled row lack the editable flag.
        QVERIFY(!(batch->item(0, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(batch->item(0, 1)->flags() & Qt::ItemIsEditable));
    }

    void deleteAndClearBatch()
    {
        // Three read words: 0x0000, 0x0c05 and 0x1400.
        check(tree_, {"R1", "REG3", "REG5"});
        clickButton(page_.get(), "toolButton_addSelectedRd");
        // No row is selected yet, so deleting removes nothing and three rows stay.
        clickButton(page_.get(), "toolButton_clearItem");
        QCOMPARE(batchRows(page_.get()).size(), 3);
        QTableWidget *batch = pageBatch(page_.get());
        // Selecting row 1, REG3's 0x0c05, makes that the row to delete.
        batch->selectRow(1);
        clickButton(page_.get(), "toolButton_clearItem");
        QCOMPARE(batchRows(page_.get()), (QStringList{"0x0000", "0x1400"}));
        // Clearing the batch drops its rows but keeps its two columns and their headers.
        clickButton(page_.get(), "toolButton_clearBatch");
        QCOMPARE(batch->rowCount(), 0);
        QCOMPARE(batch->columnCount(), 2);
        QCOMPARE(batch->horizontalHeaderItem(0)->text(), QStringLiteral("Send"));
        QCOMPARE(batch->horizontalHeaderItem(1)->text(), QStringLiteral("Received"));
    }

    void openButton()
    {
        // A page of its own, not page_, so the tree starts empty and the file name unset.
        QtTestInterfaceWidget page;
        ScriptedPrompts prompts;
        // First click: the empty answer counts as cancelled and loads nothing; second click loads
        // bench.xml with its five top-level rows R1, REG3, SUBS, REG5 and EMPTY.
        prompts.answerFile(QString());
        prompts.answerFile(fixturePath(QStringLiteral("bench.xml")));
        clickButton(&page, "toolButton_Open");
        QCOMPARE(pageTree(&page)->topLevelItemCount(), 0);
        clickButton(&page, "toolButton_Open");
        QCOMPARE(pageTree(&page)->topLevelItemCount(), 5);
        QCOMPARE(page.testInterfaceFileName(), fixturePath(QStringLiteral("bench.xml")));
        QVERIFY(prompts.messages.isEmpty());
        // Only the first request is checked; it starts in the Documents folder, which must exist,
        // and has no filter.
        const Prompts::FileRequest &request = prompts.fileRequests.constFirst();
        QCOMPARE(request.mode, Prompts::FileRequest::Open);
        QCOMPARE(request.title, QStringLiteral("Open file"));
        QCOMPARE(request.directory, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QVERIFY(request.filter.isEmpty());
        QVERIFY(QFileInfo(request.directory).isDir());
    }

    // A description that does not load is named in a warning; the rows stay,
    // the file name goes.
    void openFailure()
    {
        ScriptedPrompts prompts;
        // address_32.xml holds a register address of 32, one above the highest allowed, 31.
        const QString broken = QDir(brokenDescriptionsFolder()).filePath(QStringLiteral("address_32.xml"));
        prompts.answerFile(broken);
        // Snapshot of the bench tree, so the failed load can be shown to leave it as it was.
        const QStringList before = describeTree(tree_);
        clickButton(page_.get(), "toolButton_Open");
        QCOMPARE(describeTree(tree_), before);
        QVERIFY(page_->testInterfaceFileName().isEmpty());
        QCOMPARE(prompts.messages.size(), 1);
        const Prompts::Message &warning = prompts.messages.constFirst();
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QCOMPARE(warning.title, QStringLiteral("Voltaris"));
        QCOMPARE(warning.text, QStringLiteral("Line 3: the register address 32 is above 31."));
        QCOMPARE(warning.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void clearKeepsFileName()
    {
        // Clear empties the tree but the page still names the file it came from.
        clickButton(page_.get(), "toolButton_Clear");
        QCOMPARE(tree_->topLevelItemCount(), 0);
        QCOMPARE(page_->testInterfaceFileName(), fixturePath(QStringLiteral("bench.xml")));
    }

    // The page as a person sees it: a shipped description with values, and a small batch.
    void screenshot()
    {
        // Answers the one delay prompt with 25 ms.
        ScriptedPrompts prompts;
        prompts.answerInteger(25);
        QtTestInterfaceWidget page;
        // The first shipped description, which must contain the TEST_MODE and EEPROM_SFR rows used
        // below.
        QVERIFY(page.openTestinterface(::shippedDescriptions().constFirst()));
        QTreeWidget *tree = pageTree(&page);
        rowAt(tree, {"TEST_MODE"})->setData(1, Qt::DisplayRole, 0x0605);
        rowAt(tree, {"EEPROM_SFR", "0x0 - EEPROM_SFR_CTRL"})->setData(1, Qt::DisplayRole, 0x008D);
        rowAt(tree, {"EEPROM_SFR", "0x2 - EEPROM_SFR_EPADDR"})->setData(1, Qt::DisplayRole, 0x2A);
        // Values and checks are set before the batch is built, so the window shows filled rows,
        // checks and a sent batch with received texts.
        check(tree, {"TEST_MODE", "EEPROM_SFR:0x0 - EEPROM_SFR_CTRL", "EEPROM_SFR:0x2 - EEPROM_SFR_EPADDR"});
        clickButton(&page, "toolButton_addSelectedWr");
        clickButton(&page, "toolButton_addDelay");
        clickButton(&page, "toolButton_addSelectedRd");
        clickButton(&page, "toolButton_sendBatch");
        // Interface and baud rate are chosen last, by name and value through the page's own
        // setters, which both must report success.
        QVERIFY(page.setInterface(QStringLiteral("LIN (ZELT VDA, Regulator 1)")));
        QVERIFY(page.setBaudrate(19200));
        page.resize(900, 700);
        page.show();
        // The window must be shown and exposed before it can be grabbed; saveScreenshot must then
        // give a nonempty result.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(!saveScreenshot(&page, QStringLiteral("testinterface-page")).isEmpty());
    }

private:
    // Owns the page that init builds for each test; reset in init deletes the previous one.
    std::unique_ptr<QtTestInterfaceWidget> page_;
    // Points into page_, so it is valid only until the next init.
    QTreeWidget *tree_ = nullptr;
};

VOLTARIS_TEST_MAIN("page", TestPage)
#include "tst_page.moc"
