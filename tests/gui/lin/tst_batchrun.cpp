// Running the LIN page's batch: the upload to a recording communication
// profile and through the adapter emulator, what keeps the batch unchanged
// while it runs, Run pressed again during the closing pause, Run without a
// profile or beside cyclic sending; and the frame-by-frame stepper.

#include "testregistry.h"
#include "fakecommunication.h"
#include "linpagebench.h"
#include "logcapture.h"
#include "scriptedprompts.h"

#include "dialogs/qtlinbuilder.h"
#include "interfaces/idevice.h"
#include "lin/model_lin_batch.h"
#include "lin/model_lin_root.h"
#include "lin/qtlinwidget.h"
#include "lin/thread_lin_batch.h"
#include "lin/view_batch.h"
#include "lin/view_lin.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItem>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// What changes the batch, all unavailable while it runs.
const QStringList kBatchEditors{"toolButton_batchDelay", "toolButton_addCustom", "toolButton_RemoveSelected",
                                "toolButton_ClearBatch", "toolButton_loadBatch", "view_tree_batch"};
// The slots behind them and behind the panes' "Batch Selected" buttons.
const char *const kBatchChangingSlots[] = {"on_toolButton_batchDelay_clicked", "on_pushButton_RxToBatch_clicked",
                                           "on_pushButton_TxToBatch_clicked", "on_toolButton_RemoveSelected_clicked",
                                           "on_toolButton_ClearBatch_clicked", "on_toolButton_loadBatch_clicked"};
// The log text each refused change writes; the test that runs the batch behind a long pause
// expects seven of them: one per entry of kBatchChangingSlots plus the custom frame dialog's
// hand-over.
const QString kRunRefused = QStringLiteral("refused: the LIN batch is running");

} // namespace

// The bench is made once in initTestCase and kept for every test; the recording profile and the
// scripted prompts are made fresh in init, so their recorded calls, frames and prompts start empty
// in each test.
class TestLinBatchRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void uploadThroughARecordingProfile();
    void debugFrameKeepsItsChecksum();
    void uploadThroughTheEmulator();
    void runWithoutProfileIsRefused();
    void nothingChangesTheBatchWhileItRuns();
    void runDuringTheClosingPauseStartsAfterIt();
    void runBesideCyclicSendingAsksFirst();
    void stepperPlaysEveryPass();
    void stepperPlaysEndlesslyUntilStopped();

private:
    // The page with KVR2730's frames, bound to `device`, shown.
    void openPage(IDevice *device);
    // RX frame (first data byte 5), delay 50, delay 30, TX1, delay 20.
    void fillBatch();
    QToolButton *run() const { return LinPageBench::button(*page, QStringLiteral("toolButton_SendBatch")); }
    // The first thread_lin_batch child of the page; the tests read its running flags after Run, so
    // they rely on the page owning one.
    thread_lin_batch *batchThread() const { return page->findChild<thread_lin_batch *>(); }
    // Waits until the batch thread has ended, closing pause and all.
    void waitForTheRunToEnd();
    // True only if every widget in kBatchEditors is enabled.
    bool batchEditable() const;
    // True only if every widget in kBatchEditors is disabled; with a mixed state both this and
    // batchEditable return false, so neither is the other's negation.
    bool batchLocked() const;

    std::unique_ptr<LinPageBench> bench;
    std::unique_ptr<FakeCommunication> profile;     // outlives the page that sends through it
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<QtLINWidget> page;
};

void TestLinBatchRun::initTestCase()
{
    bench = std::make_unique<LinPageBench>();
}

void TestLinBatchRun::init()
{
    profile = std::make_unique<FakeCommunication>("USB-LIN Recorder", "Recorder", "1.1");
    prompts = std::make_unique<ScriptedPrompts>();
}

// The page goes first so nothing sends through the profile once it is freed; the profile, which
// the page sends through, goes last.
void TestLinBatchRun::cleanup()
{
    page.reset();
    prompts.reset();
    bench->emulator().stop();
    bench->device("pluginKVR2730");
    profile.reset();
}

void TestLinBatchRun::openPage(IDevice *device)
{
    // A failed QVERIFY here returns only from this helper, so the calling test goes on after the
    // failure is recorded.
    page = LinPageBench::openPage(device);
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
}

void TestLinBatchRun::fillBatch()
{
    // The byte is set on the RX pane's frame before it is copied, so the batch copy carries data
    // byte 5.
    LinPageBench::model(LinPageBench::rxView(*page))->get_frame(0)->set_data_byte(0, 5);
    LinPageBench::copyFrame(*page, LinPageBench::rxView(*page), 0);
    LinPageBench::addDelay(*page, *prompts, 50);
    LinPageBench::addDelay(*page, *prompts, 30);
    LinPageBench::copyFrame(*page, LinPageBench::txView(*page), 0);
    LinPageBench::addDelay(*page, *prompts, 20);
}

void TestLinBatchRun::waitForTheRunToEnd()
{
    // Run is released before the thread ends: the thread can still be in its closing pause, so
    // both are waited for, in this order.
    QTRY_VERIFY_WITH_TIMEOUT(!run()->isChecked(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(batchThread()->isFinished(), kWaitMs);
}

bool TestLinBatchRun::batchEditable() const
{
    for (const QString &name : kBatchEditors) {
        if (!page->findChild<QWidget *>(name)->isEnabled())
            return false;
    }
    return true;
}

bool TestLinBatchRun::batchLocked() const
{
    for (const QString &name : kBatchEditors) {
        if (page->findChild<QWidget *>(name)->isEnabled())
            return false;
    }
    return true;
}

// The RX frame goes out at the upload's rate, though the page last sent it at
// 9600 bit/s, with the checksum the chip's checksum model gives its data.
void TestLinBatchRun::uploadThroughARecordingProfile()
{
    openPage(bench->deviceThrough("pluginKVR2730", *profile));
    // With the page's receive rate at 9600, the one-off send below leaves the RX frame's record at
    // 9600 bit/s with the checksum of its data at that moment.
    page->receive_baudrate(9600);
    view_lin *rx = LinPageBench::rxView(*page);
    // Checking the frame, sending it once and unchecking it again leaves no RX frame selected when
    // the batch runs.
    LinPageBench::clickCheckBox(*rx, LinPageBench::model(rx)->index(0, 0));
    LinPageBench::menuAction(*page, "toolButton_RXSend", "Send once")->trigger();
    LinPageBench::clickCheckBox(*rx, LinPageBench::model(rx)->index(0, 0));
    fillBatch();
    // Only the calls and frames of the upload itself are compared below.
    profile->calls.clear();
    profile->sentFrames.clear();

    run()->click();
    QVERIFY(run()->isChecked());
    waitForTheRunToEnd();

    // Each sent frame lines up with a send call in order: the RX frame, the TX frame, an empty end
    // record, then the RX and TX frames again.
    QCOMPARE(profile->calls, (QStringList{"send 3", "send 4", "send 5", "send 6", "send 6"}));
    const QList<LIN_FRAME_t> &sent = profile->sentFrames;
    QCOMPARE(sent.at(0).id, uint8_t(0xE9));
    QCOMPARE(sent.at(0).timestamp, int64_t(0));
    // The upload sends at 19200 bit/s and with checksum 0xFA, although the frame's record was last
    // sent at 9600.
    QCOMPARE(sent.at(0).baudrate, uint32_t(19200));
    QCOMPARE(sent.at(0).checksum, uint8_t(0xFA));
    QCOMPARE(sent.at(1).id, uint8_t(0x11));
    QCOMPARE(sent.at(1).type, int32_t(LinFrameTx));
    // 80 is the sum of the 50 and 30 ms delays that stand before TX1; its batch index 3 follows
    // from the rows RX (0), delay (1), delay (2), TX1 (3).
    QCOMPARE(sent.at(1).timestamp, int64_t(80));
    QCOMPARE(sent.at(1).batch_index, 3);
    // The third frame is checked field by field: an RX record with synch byte 0x55 and no
    // identifier, data, checksum, name or timestamp.
    const LIN_FRAME_t &end = sent.at(2);
    QCOMPARE(end.type, int32_t(LinFrameRx));
    QCOMPARE(end.synch_byte, uint8_t(0x55));
    QCOMPARE(end.size, uint8_t(0));
    QCOMPARE(end.id, uint8_t(0));
    QCOMPARE(end.checksum, uint8_t(0));
    QCOMPARE(end.baudrate, uint32_t(19200));
    QCOMPARE(end.time_us, 937);
    QCOMPARE(end.timestamp, int64_t(0));
    QCOMPARE(end.name, std::string());
    QCOMPARE(sent.at(3).id, uint8_t(0xE9));
    QCOMPARE(sent.at(3).batch_index, 0);
    QCOMPARE(sent.at(4).id, uint8_t(0x11));
    QCOMPARE(sent.at(4).batch_index, 1);

    // The upload sent copies: the batch's own record keeps the rate and the
    // checksum of the frame's last send, before its data byte changed.
    const LIN_FRAME_t *inBatch = LinPageBench::batch(*page)->get_frame(0);
    // The batch row itself still holds 9600 bit/s and 0xFF, the values from the send made before
    // data byte 0 was set to 5.
    QCOMPARE(inBatch->baudrate, uint32_t(9600));
    QCOMPARE(inBatch->checksum, uint8_t(0xFF));
    QVERIFY(batchEditable());
}

void TestLinBatchRun::debugFrameKeepsItsChecksum()
{
    openPage(bench->deviceThrough("pluginKVR2730", *profile));
    // A custom frame given checksum 0x12 must go out with 0x12, not with a checksum recomputed
    // from its data.
    LinPageBench::addCustomFrame(*page, true, 0xE9, {5, 0, 0, 0}, 0x12);
    run()->click();
    waitForTheRunToEnd();
    // A batch of one frame makes three calls, without the second send the TX frame adds in the
    // first upload test.
    QCOMPARE(profile->calls, (QStringList{"send 3", "send 5", "send 6"}));
    QCOMPARE(profile->sentFrames.at(0).checksum, uint8_t(0x12));
}

// The pauses before the TX frame are waited out: its header follows the RX
// frame after at least 80 ms.
void TestLinBatchRun::uploadThroughTheEmulator()
{
    // The emulator answers a header with identifier 11 by the bytes 23 45 97, which the compared
    // header event shows.
    openPage(bench->deviceOnBus("pluginKVR2730", {"--respond", "11=234597"}));
    fillBatch();
    // The mark is taken before Run, so only events of this run are read back.
    const int mark = bench->mark();
    run()->click();
    waitForTheRunToEnd();

    QList<TraceFile::TimedEvent> frames;
    for (const TraceFile::TimedEvent &event : bench->emulator().timedEvents(mark)) {
        if (event.event.startsWith(QLatin1String("frame")) || event.event.startsWith(QLatin1String("header")))
            frames << event;
    }
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0).event, QStringLiteral("frame E9 data 05000000 checksum FA classic"));
    QCOMPARE(frames.at(1).event, QStringLiteral("header 11 response 234597"));
    // 80 ms is the 50 plus the 30 ms delay before TX1; the 20 ms delay after TX1 comes after both
    // events and is not part of the gap.
    const double pause = frames.at(1).milliseconds - frames.at(0).milliseconds;
    QVERIFY2(pause >= 80, qPrintable(QString::number(pause)));
}

void TestLinBatchRun::runWithoutProfileIsRefused()
{
    openPage(bench->device("pluginKVR2730"));
    // The page is opened bound to a device and then unbound, so the refusal comes from the missing
    // profile and not from an empty batch, which holds one delay.
    page->set_device(nullptr);
    LinPageBench::addDelay(*page, *prompts, 10);
    run()->click();

    QCOMPARE(prompts->messages.size(), 1);
    QCOMPARE(prompts->messages.at(0).icon, QMessageBox::Warning);
    QCOMPARE(prompts->messages.at(0).title, QCoreApplication::applicationName());
    QCOMPARE(prompts->messages.at(0).text,
             QStringLiteral("No communication profile is bound to the LIN page: the LIN batch cannot be sent."));
    QVERIFY(!run()->isChecked());
    // is_running is the batch thread's own flag and isRunning the thread's; neither may be set
    // after the refusal.
    QVERIFY(!batchThread()->is_running());
    QVERIFY(!batchThread()->isRunning());
    QVERIFY(batchEditable());
}

// A custom frame dialog opened before Run still hands its frame over; the
// page refuses and frees it. Releasing Run stops the upload in its pause.
void TestLinBatchRun::nothingChangesTheBatchWhileItRuns()
{
    openPage(bench->deviceThrough("pluginKVR2730", *profile));
    view_lin *rx = LinPageBench::rxView(*page);
    LinPageBench::copyFrame(*page, rx, 0);
    // The 60 s delay keeps the run in its pause for the rest of the test, so every change below
    // lands while the batch runs.
    LinPageBench::addDelay(*page, *prompts, 60000);
    LinPageBench::copyFrame(*page, rx, 0);
    // Selecting batch row 0 and RX row 0 gives Remove Selected and RX to batch something to act
    // on, so an unrefused slot would change the rows.
    LinPageBench::batch(*page)->item(0)->setCheckState(Qt::Checked);
    LinPageBench::clickCheckBox(*rx, LinPageBench::model(rx)->index(0, 0));
    LinPageBench::button(*page, "toolButton_addCustom")->click();
    // The last QtLINBuilder child of the page is the dialog the click just opened, left open
    // across the start of the run.
    auto *dialog = page->findChildren<QtLINBuilder *>().last();
    const QStringList before = LinPageBench::batchRows(*page);

    run()->click();
    QVERIFY(batchThread()->is_running());
    QVERIFY(batchLocked());
    QVERIFY(!page->findChild<QPushButton *>("pushButton_RxToBatch")->isEnabled());
    // Saving stays available: it does not change the batch.
    QVERIFY(LinPageBench::button(*page, "toolButton_saveBatch")->isEnabled());
    // The capture starts after Run, so only the refusals are counted.
    LogCapture log;
    // The slots are invoked directly, past the disabled buttons, to show each slot refuses on its
    // own.
    for (const char *slot : kBatchChangingSlots)
        QVERIFY(QMetaObject::invokeMethod(page.get(), slot));
    dialog->findChild<QPushButton *>("pushButton_AddToBatch")->click();

    QCOMPARE(LinPageBench::batchRows(*page), before);
    QCOMPARE(log.containing(kRunRefused).size(), 7);
    // The one integer request is the 60000 ms delay added before Run; the delay slot during the
    // run asked for none, the load slot asked for no file, and the one message is the dialog's
    // refusal.
    QCOMPARE(prompts->integerRequests.size(), 1);
    QCOMPARE(prompts->fileRequests.size(), 0);
    QCOMPARE(prompts->messages.size(), 1);
    QCOMPARE(prompts->messages.at(0).text, QStringLiteral("The LIN batch is running: the custom frame has not been added."));

    // The second click releases Run; the editors are enabled again at once, before the thread has
    // finished.
    run()->click();
    QVERIFY(batchEditable());
    QTRY_VERIFY_WITH_TIMEOUT(batchThread()->isFinished(), kWaitMs);
    QVERIFY(!run()->isChecked());
    // At most the first RX frame went out before the long pause; nothing after the pause was sent.
    QVERIFY(profile->calls.size() <= 1);
    QVERIFY(!profile->calls.contains(QStringLiteral("send 4")));
    QVERIFY(!profile->calls.contains(QStringLiteral("send 5")));
}

void TestLinBatchRun::runDuringTheClosingPauseStartsAfterIt()
{
    openPage(bench->deviceThrough("pluginKVR2730", *profile));
    // A 1500 ms closing pause outlasts the wait for Run to be released, so the thread is still
    // running when Run is pressed again.
    page->findChild<QSpinBox *>("spinBox_Batch_delay")->setValue(1500);
    LinPageBench::copyFrame(*page, LinPageBench::rxView(*page), 0);
    run()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!run()->isChecked(), kWaitMs);
    QVERIFY2(batchThread()->isRunning(), "the closing pause is over already");
    QVERIFY(batchEditable());

    // Run pressed in the closing pause is checked and locks the batch at once; the calls show the
    // second run's three calls after the first run's three.
    run()->click();
    QVERIFY(run()->isChecked());
    QVERIFY(batchLocked());
    // The longer wait covers the rest of the first run's pause plus the second run.
    QTRY_VERIFY_WITH_TIMEOUT(!run()->isChecked(), 2 * kWaitMs);
    QVERIFY(batchEditable());
    QTRY_VERIFY_WITH_TIMEOUT(batchThread()->isFinished(), kWaitMs);
    QCOMPARE(profile->calls, (QStringList{"send 3", "send 5", "send 6", "send 3", "send 5", "send 6"}));
}

void TestLinBatchRun::runBesideCyclicSendingAsksFirst()
{
    openPage(bench->deviceThrough("pluginKVR2730", *profile));
    LinPageBench::copyFrame(*page, LinPageBench::rxView(*page), 0);
    LinPageBench::clickCheckBox(*LinPageBench::rxView(*page), LinPageBench::model(LinPageBench::rxView(*page))->index(0, 0));
    // With no RX delay the cyclic send starts at once and keeps running when Run is clicked.
    page->findChild<QSpinBox *>("spinBox_RXDelay")->setValue(0);
    LinPageBench::menuAction(*page, "toolButton_RXSend", "Send cyclic")->trigger();
    // The scripted answer No declines the question Run asks while cyclic sending goes on.
    prompts->answerMessage(QMessageBox::No);
    run()->click();

    QCOMPARE(prompts->messages.size(), 1);
    const Prompts::Message &asked = prompts->messages.at(0);
    QCOMPARE(asked.icon, QMessageBox::Question);
    QCOMPARE(asked.title, QStringLiteral("LIN transmission ongoing"));
    QCOMPARE(asked.text, QStringLiteral("LIN RX/TX transmission is currently ongoing.\n\n"
                                        "Do you really want to start batch send?"));
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(asked.defaultButton, QMessageBox::NoButton);
    QVERIFY(!run()->isChecked());
    QVERIFY(!batchThread()->isRunning());
    QVERIFY(batchEditable());
    // Triggering Send cyclic again stops the cyclic send; its thread is waited for so it ends
    // before cleanup frees the page.
    LinPageBench::menuAction(*page, "toolButton_RXSend", "Send cyclic")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(page->findChild<thread_lin_transceiver *>("thread_rx")->isFinished(), kWaitMs);
    // "send 3" is the first call of every batch upload above, so its absence shows the batch never
    // started.
    QVERIFY(!profile->calls.contains(QStringLiteral("send 3")));
}

// A repeat of 2 plays the batch three times; the 0 ms pause is passed
// without a wait, the 200 ms pause shows while it is waited out. TX1 takes
// its answer (23 45, checksum 97) every time.
void TestLinBatchRun::stepperPlaysEveryPass()
{
    openPage(bench->deviceThrough("pluginKVR2730", *profile));
    profile->answerBytes = QByteArray::fromHex("234597");
    LinPageBench::copyFrame(*page, LinPageBench::rxView(*page), 0);
    LinPageBench::addDelay(*page, *prompts, 0);
    LinPageBench::copyFrame(*page, LinPageBench::txView(*page), 0);
    LinPageBench::addDelay(*page, *prompts, 200);
    profile->calls.clear();
    page->findChild<QSpinBox *>("spinBox_Batch_repeat")->setValue(2);
    // The stepper is started directly instead of through the Run click, so Run is checked by hand;
    // the stepper releases it when it ends.
    run()->setChecked(true);

    // The stepper is a child of the page and plays the page's batch in BatchSteps mode.
    auto *stepper = new thread_lin_transceiver(thread_lin_transceiver::BatchSteps, page.get());
    // Repeat 2 plus 1 gives the three passes.
    stepper->set_repeat(page->findChild<QSpinBox *>("spinBox_Batch_repeat")->value() + 1);
    stepper->set_delay(page->findChild<QSpinBox *>("spinBox_Batch_delay")->value());
    stepper->set_running(true);
    stepper->start();
    model_lin_batch *batch = LinPageBench::batch(*page);
    // Row 3 is the 200 ms delay; its text carries " (Delaying...)" only while that pause is waited
    // out.
    QTRY_COMPARE_WITH_TIMEOUT(batch->item(3)->text(), QStringLiteral("Delay: 200 ms (Delaying...)"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(stepper->isFinished(), kWaitMs);

    // Each of the three passes makes one send and one receive call.
    QCOMPARE(profile->calls, (QStringList{"send 0", "receive 0", "send 0", "receive 0", "send 0", "receive 0"}));
    QVERIFY(!stepper->is_running());
    QTRY_VERIFY(!run()->isChecked());
    QTRY_COMPARE(batch->item(3)->text(), QStringLiteral("Delay: 200 ms"));
    // The 0 ms delay row shows no waiting mark after the run.
    QCOMPARE(batch->item(1)->text(), QStringLiteral("Delay: 0 ms"));
    // The TX row shows the answer bytes 23 45 the profile gave.
    QCOMPARE(LinPageBench::batchRows(*page).at(2), QStringLiteral("TX | 0x55 | 0x11 | [0x23][0x45]"));
    // Deleting the finished stepper also takes it out of the page's children before cleanup frees
    // the page.
    delete stepper;
}

void TestLinBatchRun::stepperPlaysEndlesslyUntilStopped()
{
    openPage(bench->deviceThrough("pluginKVR2730", *profile));
    LinPageBench::copyFrame(*page, LinPageBench::rxView(*page), 0);
    profile->calls.clear();
    // With "repeat endlessly" checked the stepper keeps playing although its repeat is 1.
    page->findChild<QCheckBox *>("checkBox_Batch_Repeat_endlessly")->click();

    auto *stepper = new thread_lin_transceiver(thread_lin_transceiver::BatchSteps, page.get());
    stepper->set_repeat(1);
    stepper->set_delay(0);
    stepper->set_running(true);
    stepper->start();
    // Four calls are more than one pass of this one-frame batch makes with repeat 1, so the
    // stepper has gone on past its repeat count.
    QTRY_VERIFY_WITH_TIMEOUT(profile->calls.size() >= 4, kWaitMs);
    stepper->set_running(false);
    QTRY_VERIFY_WITH_TIMEOUT(stepper->isFinished(), kWaitMs);
    const int played = profile->calls.size();
    // Running the event loop once more shows nothing queued goes on sending after the stepper
    // finished.
    QCoreApplication::processEvents();
    QCOMPARE(profile->calls.size(), played);
    delete stepper;
}

VOLTARIS_TEST_MAIN("batchrun", TestLinBatchRun)
#include "tst_batchrun.moc"
