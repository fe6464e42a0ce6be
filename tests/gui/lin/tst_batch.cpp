// Filling the LIN page's batch and keeping it: delays typed in, copies of
// checked frames, custom frames, removing and clearing, saving it to a batch
// file and loading such files; and a screenshot of the batch dock.

#include "testregistry.h"
#include "linpagebench.h"
#include "scriptedprompts.h"
#include "screenshot.h"
#include "testfiles.h"

#include "interfaces/idevice.h"
#include "interfaces/settings_keys.h"
#include "lin/model_lin_batch.h"
#include "lin/model_lin_root.h"
#include "lin/qtlinwidget.h"
#include "lin/view_lin.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QSettings>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>

namespace {

// The warning text the page shows when a batch file fails to load.
const QString kLoadFailed = QStringLiteral("Loading LIN batch content from a file has been failed.");
// The column line of a batch file: 15 headings separated by semicolons.
const QString kColumnHeads = QStringLiteral("Type;Debug;Synch Byte;Id Byte;Size;Byte 1;Byte 2;Byte 3;Byte 4;"
                                            "Byte 5;Byte 6;Byte 7;Byte 8;Checksum;Delay");
// The batch of fillBatch() as its file keeps it.
const QStringList kBatchLines{"RX;0;85;233;04;05;00;00;00;;;;;;", "Delay;;;;;;;;;;;;;;50",
                              "RX;1;85;60;02;01;02;;;;;;;195;", "TX;0;85;17;02;;;;;;;;;;",
                              "Delay;;;;;;;;;;;;;;0", "TX;1;85;146;03;;;;;;;;;;"};

// A batch file's bytes: its lines, each ended.
QByteArray fileOf(const QStringList &lines)
{
    // For example, {"a", "b"} gives the bytes "a\nb\n".
    return lines.join(QLatin1Char('\n')).toLatin1() + '\n';
}

QString lastFilepath()
{
    // Reads the last used folder from the default settings; it is empty while unset, as init()
    // leaves it.
    return QSettings().value(SettingsKeys::Paths::group + QLatin1Char('/') + SettingsKeys::Paths::lastFilepath).toString();
}

// A batch file broken in one way: its lines changed.
using Breakage = std::function<QStringList(QStringList)>;

} // namespace

// Lets Breakage serve as a QTest data column.
Q_DECLARE_METATYPE(Breakage)

class TestLinBatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addDelay();
    void copiedFramesStartUnreceived();
    void customFramesAreDebugFrames();
    void removeSelectedKeepsTheRestInOrder();
    void clearEmptiesTheBatch();
    void saveWritesTheBatchFile();
    void loadingTwiceDoublesTheEntries();
    void badFileKeepsTheBatch_data();
    void badFileKeepsTheBatch();
    void cancelledFileDialogChangesNothing();

    void screenshotOfTheBatchDock();

private:
    // The page with KVR2730's frames, bound to its device, shown.
    void openPage(IDevice *device);
    // RX copy (first data byte 5), delay 50, custom RX frame, TX copy,
    // delay 0, custom TX frame.
    void fillBatch();
    void click(const char *button);
    QString path(const QString &name) const { return files->filePath(name); }

    // Built once in initTestCase().
    std::unique_ptr<LinPageBench> bench;
    // Replaced in init() so queued answers and recorded requests never carry into the next test.
    std::unique_ptr<ScriptedPrompts> prompts;
    // A new folder for each test's files, replacing the previous one.
    std::unique_ptr<QTemporaryDir> files;
    std::unique_ptr<QtLINWidget> page;
};

void TestLinBatch::initTestCase()
{
    bench = std::make_unique<LinPageBench>();
}

void TestLinBatch::init()
{
    // Removing the whole paths group makes lastFilepath() start empty, which
    // cancelledFileDialogChangesNothing() relies on.
    prompts = std::make_unique<ScriptedPrompts>();
    files = std::make_unique<QTemporaryDir>();
    QSettings().remove(SettingsKeys::Paths::group);
}

void TestLinBatch::cleanup()
{
    // The page goes before the prompts it uses; the emulator is stopped because
    // copiedFramesStartUnreceived() starts it.
    page.reset();
    prompts.reset();
    bench->emulator().stop();
}

void TestLinBatch::openPage(IDevice *device)
{
    page = LinPageBench::openPage(device);
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
}

void TestLinBatch::fillBatch()
{
    openPage(bench->device("pluginKVR2730"));
    // Byte 0 is set to 5 before the copy, which gives the "05" of the first line of kBatchLines.
    LinPageBench::model(LinPageBench::rxView(*page))->get_frame(0)->set_data_byte(0, 5);
    LinPageBench::copyFrame(*page, LinPageBench::rxView(*page), 0);
    LinPageBench::addDelay(*page, *prompts, 50);
    // Id 60 is 0x3C and checksum 195 is 0xC3, shown as "Chk: c3" in the batch.
    LinPageBench::addCustomFrame(*page, true, 60, {1, 2}, 195);
    LinPageBench::copyFrame(*page, LinPageBench::txView(*page), 0);
    LinPageBench::addDelay(*page, *prompts, 0);
    // A TX frame with three data boxes checked; addCustomFrame() types no TX values, so only the
    // size 03 reaches the file.
    LinPageBench::addCustomFrame(*page, false, 146, {0, 0, 0}, 7);
    // Six entries, one per step above.
    QCOMPARE(LinPageBench::batch(*page)->get_count(), 6);
}

void TestLinBatch::click(const char *button)
{
    page->findChild<QAbstractButton *>(QString::fromLatin1(button))->click();
}

void TestLinBatch::addDelay()
{
    openPage(bench->device("pluginKVR2730"));
    // The first answer 0 adds a delay; the nullopt answer then cancels the second request, which
    // adds nothing.
    LinPageBench::addDelay(*page, *prompts, 0);
    prompts->answerInteger(std::nullopt);
    click("toolButton_batchDelay");

    QCOMPARE(LinPageBench::batchRows(*page), QStringList{"Delay: 0 ms"});
    QCOMPARE(prompts->integerRequests.size(), 2);
    const Prompts::IntegerRequest &asked = prompts->integerRequests.at(0);
    QCOMPARE(asked.title, QStringLiteral("Enter delay time"));
    QCOMPARE(asked.label, QStringLiteral("Delay [ms]:"));
    // The dialog offers 25 ms at first, from 0 up to the largest int in steps of 1.
    QCOMPARE(asked.value, 25);
    QCOMPARE(asked.minimum, 0);
    QCOMPARE(asked.maximum, std::numeric_limits<int>::max());
    QCOMPARE(asked.step, 1);
    QCOMPARE(LinPageBench::batch(*page)->get_delay(0)->delaying, false);
}

// TX1 has taken the answer 23 45 with checksum 97 from the chip before it is copied.
void TestLinBatch::copiedFramesStartUnreceived()
{
    // The emulator is told to answer id 0x11 with 23 45 and checksum 97.
    openPage(bench->deviceOnBus("pluginKVR2730", {"--respond", "11=234597"}));
    view_lin *tx = LinPageBench::txView(*page);
    LinPageBench::clickCheckBox(*tx, LinPageBench::model(tx)->index(0, 0));
    LinPageBench::menuAction(*page, "toolButton_TXSend", "Send once")->trigger();
    // Polls until the first data byte of TX frame 0 shows the answer.
    QTRY_COMPARE(LinPageBench::model(tx)->index(0, 1, LinPageBench::model(tx)->index(0, 0)).data().toString(),
                 QStringLiteral("0x23"));
    LIN_FRAME_t *source = LinPageBench::model(tx)->get_frame(0);
    // A non-empty status on the source proves the copy starts with an empty one.
    source->status = "seen";
    click("pushButton_TxToBatch");

    QVERIFY(LinPageBench::dock(*page, "dockWidget_Batch")->isVisible());
    QCOMPARE(LinPageBench::batchRows(*page), QStringList{"TX | 0x55 | 0x11 | [-][-]"});
    const LIN_FRAME_t *copy = LinPageBench::batch(*page)->get_frame(0);
    // The batch holds its own frame object, not the source.
    QVERIFY(copy != source);
    QCOMPARE(copy->data[0], uint8_t(0x23));
    QCOMPARE(copy->data[1], uint8_t(0x45));
    QCOMPARE(copy->checksum, uint8_t(0x97));
    QCOMPARE(copy->received_count, uint8_t(0));
    QCOMPARE(copy->received_length, uint8_t(0));
    QCOMPARE(copy->status, std::string());
    QCOMPARE(copy->name, source->name);
    QCOMPARE(copy->fields, source->fields);
}

void TestLinBatch::customFramesAreDebugFrames()
{
    openPage(bench->device("pluginKVR2730"));
    LinPageBench::addCustomFrame(*page, true, 60, {1, 2}, 195);
    QCOMPARE(LinPageBench::batchRows(*page), QStringList{"RX | 0x55 | 0x3C | [0x01][0x02] | Debug Frame - Chk: c3"});
    QVERIFY(LinPageBench::batch(*page)->get_frame(0)->debug);
}

void TestLinBatch::removeSelectedKeepsTheRestInOrder()
{
    fillBatch();
    const QStringList before = LinPageBench::batchRows(*page);
    model_lin_batch *batch = LinPageBench::batch(*page);
    // Entries 1, 2 and 5 are checked, so entries 0, 3 and 4 must remain in that order.
    batch->item(1)->setCheckState(Qt::Checked);
    batch->item(2)->setCheckState(Qt::Checked);
    batch->item(5)->setCheckState(Qt::Checked);
    click("toolButton_RemoveSelected");
    QCOMPARE(LinPageBench::batchRows(*page), (QStringList{before.at(0), before.at(3), before.at(4)}));
}

void TestLinBatch::clearEmptiesTheBatch()
{
    fillBatch();
    click("toolButton_ClearBatch");
    QCOMPARE(LinPageBench::batch(*page)->get_count(), 0);
    // Clearing asks no question and shows no box.
    QCOMPARE(prompts->messages.size(), 0);
}

void TestLinBatch::saveWritesTheBatchFile()
{
    fillBatch();
    prompts->answerFile(path("batch.csv"));
    click("toolButton_saveBatch");

    QCOMPARE(prompts->fileRequests.size(), 1);
    const Prompts::FileRequest &asked = prompts->fileRequests.at(0);
    QCOMPARE(asked.mode, Prompts::FileRequest::Save);
    QCOMPARE(asked.title, QStringLiteral("Save LIN batch file"));
    QCOMPARE(asked.filter, QStringLiteral("CSV Files (*.csv)\nAll Files (*.*)"));
    QCOMPARE(asked.defaultSuffix, QStringLiteral("csv"));
    QVERIFY(asked.detailView);
    QVERIFY(asked.anyFile);
    const QStringList lines = TestFiles::lines(path("batch.csv"));
    // The first line ends with a creation stamp, so only its prefix is compared.
    QVERIFY2(lines.value(0).startsWith(QStringLiteral("LIN Batch Content v2; Dump Created: ")), qPrintable(lines.value(0)));
    QCOMPARE(lines.mid(1), QStringList{kColumnHeads} + kBatchLines);
    // Saving remembers the folder of the saved file.
    QCOMPARE(lastFilepath(), files->path());
    QCOMPARE(prompts->messages.size(), 0);
}

// What a file adds comes after what the batch holds.
void TestLinBatch::loadingTwiceDoublesTheEntries()
{
    TestFiles::write(path("batch.csv"),
                     fileOf(QStringList{"LIN Batch Content v2; Dump Created: today", kColumnHeads} + kBatchLines));
    openPage(bench->device("pluginKVR2730"));
    // A delay added before loading shows that loaded entries go after it.
    LinPageBench::addDelay(*page, *prompts, 7);
    prompts->answerFile(path("batch.csv"));
    // One answer for each of the two load clicks, used in order.
    prompts->answerFile(path("batch.csv"));
    click("toolButton_loadBatch");
    click("toolButton_loadBatch");

    QCOMPARE(prompts->fileRequests.at(0).title, QStringLiteral("Select LIN batch file"));
    QCOMPARE(prompts->fileRequests.at(0).mode, Prompts::FileRequest::Open);
    const QStringList rows = LinPageBench::batchRows(*page);
    // 13 rows: the delay of 7 ms, then six entries from each load.
    QCOMPARE(rows.size(), 13);
    QCOMPARE(rows.at(0), QStringLiteral("Delay: 7 ms"));
    // Both loads produce the same six rows.
    QCOMPARE(rows.mid(1, 6), rows.mid(7, 6));
    QCOMPARE(rows.mid(1, 3), (QStringList{"RX | 0x55 | 0xE9 | [0x05][0x00][0x00][0x00]", "Delay: 50 ms",
                                          "RX | 0x55 | 0x3C | [0x01][0x02] | Debug Frame - Chk: c3"}));
    QCOMPARE(prompts->messages.size(), 0);
}

void TestLinBatch::badFileKeepsTheBatch_data()
{
    QTest::addColumn<Breakage>("breakage");
    QTest::newRow("wrong header") << Breakage([](QStringList lines) {
        lines[0] = QStringLiteral("LIN Batch Content v3; Dump Created: today");
        return lines;
    });
    // Index 5 is the fourth entry after the header and column lines; one more semicolon gives it
    // 16 columns.
    QTest::newRow("16 columns in the fourth entry") << Breakage([](QStringList lines) {
        lines[5] += QLatin1Char(';');
        return lines;
    });
    QTest::newRow("no number in the last entry") << Breakage([](QStringList lines) {
        // The last entry's id 146 becomes "x", which is no number.
        lines.last().replace(QStringLiteral("146"), QStringLiteral("x"));
        return lines;
    });
}

// The folder of the file is remembered all the same.
void TestLinBatch::badFileKeepsTheBatch()
{
    QFETCH(Breakage, breakage);
    TestFiles::write(path("bad.csv"),
                     fileOf(breakage(QStringList{"LIN Batch Content v2; Dump Created: today", kColumnHeads}
                                     + kBatchLines)));
    // The batch is filled after the bad file is written, so the rows compared are those of
    // fillBatch().
    fillBatch();
    const QStringList before = LinPageBench::batchRows(*page);
    prompts->answerFile(path("bad.csv"));
    click("toolButton_loadBatch");

    QCOMPARE(LinPageBench::batchRows(*page), before);
    QCOMPARE(prompts->messages.size(), 1);
    const Prompts::Message &shown = prompts->messages.at(0);
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.title, QCoreApplication::applicationName());
    QCOMPARE(shown.text, kLoadFailed);
    QCOMPARE(shown.buttons, QMessageBox::Ok);
    QCOMPARE(lastFilepath(), files->path());
}

void TestLinBatch::cancelledFileDialogChangesNothing()
{
    fillBatch();
    const QStringList before = LinPageBench::batchRows(*page);
    // An empty path stands for a cancelled dialog, for the load and then for the save.
    prompts->answerFile(QString());
    prompts->answerFile(QString());
    click("toolButton_loadBatch");
    click("toolButton_saveBatch");
    QCOMPARE(LinPageBench::batchRows(*page), before);
    QCOMPARE(prompts->fileRequests.size(), 2);
    QCOMPARE(prompts->messages.size(), 0);
    // Nothing is remembered, so the setting cleared in init() stays empty.
    QCOMPARE(lastFilepath(), QString());
}

// The dock docked beside the frames, with the bytes and fields of the
// copied RX frame shown.
void TestLinBatch::screenshotOfTheBatchDock()
{
    fillBatch();
    QDockWidget *dock = LinPageBench::dock(*page, "dockWidget_Batch");
    // Docked rather than floating, so the shot shows the dock beside the frames.
    dock->setFloating(false);
    page->resize(1400, 860);
    // Expanded at once: an animation under way would show the rows unexpanded.
    auto *view = page->findChild<QTreeView *>(QStringLiteral("view_tree_batch"));
    view->setAnimated(false);
    const QModelIndex rxCopy = LinPageBench::batch(*page)->index(0, 0);
    view->expand(rxCopy);
    // The first child of the RX copy is expanded as well, showing its fields.
    view->expand(LinPageBench::batch(*page)->index(0, 0, rxCopy));
    // Animation is turned back on once the rows are expanded.
    view->setAnimated(true);
    QVERIFY(dock->isVisible());
    // A non-empty result is taken as the screenshot having been saved.
    QVERIFY(!saveScreenshot(dock, QStringLiteral("lin-batch")).isEmpty());
}

VOLTARIS_TEST_MAIN("batch", TestLinBatch)
#include "tst_batch.moc"
