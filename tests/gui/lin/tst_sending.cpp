// Sending from the LIN page through a shipped device plug-in and the adapter
// emulator: once, cyclically and the sleep frame; what TX answers and TX
// failures show; the threads ending with the page; refusals without a device.

#include "testregistry.h"
#include "linpagebench.h"
#include "logcapture.h"
#include "scriptedprompts.h"

#include "interfaces/idevice.h"
#include "lin/model_lin_root.h"
#include "lin/qtlinwidget.h"
#include "lin/thread_lin_batch.h"
#include "lin/view_lin.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Prefix of the emulator event for the RX frame, identifier E9. The trailing space keeps the match
// to that identifier followed by the rest of the event.
const QString kRxFrameOnBus = QStringLiteral("frame E9 ");

// Counts the lines that begin with `start`. Used to count frames put on the bus between a mark and
// now.
int countStartingWith(const QStringList &lines, const QString &start)
{
    int count = 0;
    for (const QString &line : lines)
        count += line.startsWith(start) ? 1 : 0;
    return count;
}

} // namespace

class TestLinSending : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void rxFrameCarriesTheChosenValue();
    void pageRate_data();
    void pageRate();
    void txAnswerFillsTheByteRows();
    void txFailuresAreCounted();
    void cyclicSendingStopsFromTheMenu();
    void sendButtonStaysWhileItHasACycleToStop();
    void destroyedDuringALongPause();
    void destroyedWhileAPassWaits();
    void sleepFrame_data();
    void sleepFrame();
    void cyclicBesideTheBatchAsksFirst();
    void nothingIsSentWithoutDevice();

private:
    // A page with the device's frames, bound to it, shown; the frame of
    // `txRow` (or the RX frame when negative) checked.
    void openPage(IDevice *device, int txRow = -1);
    // Looks up the RX transceiver thread by its object name. The result is null if the page has no
    // child by that name.
    thread_lin_transceiver *rxThread() const;
    QAction *action(const QString &button, const QString &text) const;

    // The bench and emulator last for the whole run, while the page is rebuilt per test. cleanup
    // destroys the page first and stops the emulator after it.
    std::unique_ptr<LinPageBench> bench;
    std::unique_ptr<QtLINWidget> page;
};

void TestLinSending::initTestCase()
{
    bench = std::make_unique<LinPageBench>();
}

void TestLinSending::cleanup()
{
    page.reset();
    bench->emulator().stop();
}

void TestLinSending::openPage(IDevice *device, int txRow)
{
    // Opens a shown page bound to `device` and waits until it is active. Then it checks row
    // qMax(txRow, 0): a negative txRow picks RX row 0, and any other value picks that TX row.
    page = LinPageBench::openPage(device);
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    view_lin *view = txRow < 0 ? LinPageBench::rxView(*page) : LinPageBench::txView(*page);
    LinPageBench::clickCheckBox(*view, LinPageBench::model(view)->index(qMax(txRow, 0), 0));
}

thread_lin_transceiver *TestLinSending::rxThread() const
{
    return page->findChild<thread_lin_transceiver *>(QStringLiteral("thread_rx"));
}

QAction *TestLinSending::action(const QString &button, const QString &text) const
{
    return LinPageBench::menuAction(*page, button, text);
}

// VSET is the low six bits of data byte 1; the rest of the frame stays 0.
void TestLinSending::rxFrameCarriesTheChosenValue()
{
    openPage(bench->deviceWithChip("pluginKVR2730"));
    view_lin *view = LinPageBench::rxView(*page);
    const model_lin_root &model = *LinPageBench::model(view);
    // VSET is column 1 of the first field row, under the first byte, under frame 0.
    const QModelIndex vset = model.index(0, 1, model.index(0, 0, model.index(0, 0)));
    QCOMPARE(vset.siblingAtColumn(0).data().toString(), QStringLiteral("VSET"));
    // Scrolls to the cell and opens its editor, which must be a combo box for the value to be
    // picked.
    view->scrollTo(vset);
    view->edit(vset);
    auto *combo = qobject_cast<QComboBox *>(view->indexWidget(vset));
    QVERIFY(combo);
    // Setting the index and emitting activated by hand stands for a user's pick of entry 5.
    combo->setCurrentIndex(5);
    emit combo->activated(5);

    // Only emulator events recorded after the mark are counted.
    const int mark = bench->mark();
    action("toolButton_RXSend", "Send once")->trigger();
    QCOMPARE(countStartingWith(bench->eventsSince(mark), kRxFrameOnBus), 1);
    // The classic checksum inverts the byte sum: the data bytes add up to 0x05, and ~0x05 is 0xFA.
    QVERIFY(bench->eventsSince(mark).contains(QStringLiteral("frame E9 data 05000000 checksum FA classic")));
}

void TestLinSending::pageRate_data()
{
    QTest::addColumn<quint32>("rate");
    // Rate 0 means the host never gave a rate, so the page falls back to 19200 bit/s.
    QTest::newRow("until the host says otherwise") << 0u;
    QTest::newRow("as the host says") << 9600u;
}

// Every frame of a pass goes out at the page's rate.
void TestLinSending::pageRate()
{
    QFETCH(quint32, rate);
    openPage(bench->deviceWithChip("pluginKVR2730"));
    if (rate != 0)
        page->receive_baudrate(rate);
    const int mark = bench->mark();
    action("toolButton_RXSend", "Send once")->trigger();
    const QStringList requests = bench->requestsSince(mark);
    // The BAUD request carries the given rate, or 19200 when none was given. No request ever asks
    // for BAUD 0.
    QVERIFY2(requests.contains(QStringLiteral("BAUD %1").arg(rate != 0 ? rate : 19200)), qPrintable(requests.join('\n')));
    QCOMPARE(requests.filter(QStringLiteral("BAUD 0")), QStringList());
    QCOMPARE(countStartingWith(bench->eventsSince(mark), kRxFrameOnBus), 1);
}

void TestLinSending::txAnswerFillsTheByteRows()
{
    // TX1 (identifier 0x11): two data bytes and their classic checksum.
    openPage(bench->deviceOnBus("pluginKVR2730", {"--respond", "11=234597"}), 0);
    const model_lin_root &model = *LinPageBench::model(LinPageBench::txView(*page));
    const QModelIndex frameRow = model.index(0, 0);
    QCOMPARE(model.index(0, 1, frameRow).data().toString(), QStringLiteral("0x0"));

    action("toolButton_TXSend", "Send once")->trigger();
    // QTRY is used because the answer reaches the byte rows asynchronously after the send.
    QTRY_COMPARE(model.index(0, 1, frameRow).data().toString(), QStringLiteral("0x23"));
    QCOMPARE(model.index(1, 1, frameRow).data().toString(), QStringLiteral("0x45"));
    QCOMPARE(page->findChild<QLabel *>("label_TXerror")->text(), QStringLiteral("-"));

    // Clear sets the byte values back to 0x0.
    page->findChild<QPushButton *>("pushButton_TXClear")->click();
    QCOMPARE(model.index(0, 1, frameRow).data().toString(), QStringLiteral("0x0"));
}

void TestLinSending::txFailuresAreCounted()
{
    // With --silent the emulator never answers, so each TX send fails. Each failure adds one to
    // the label and logs one line, so three sends give "3" and three log lines.
    openPage(bench->deviceWithChip("pluginKVR2730", {"--silent"}), 0);
    auto *errors = page->findChild<QLabel *>("label_TXerror");
    LogCapture log;
    for (int sent = 0; sent < 3; ++sent)
        action("toolButton_TXSend", "Send once")->trigger();
    QCOMPARE(errors->text(), QStringLiteral("3"));
    QCOMPARE(log.count(QStringLiteral("Sending TX frame failed")), 3);

    // Clear sets the counter to "0" rather than "-", and counting resumes from there.
    page->findChild<QPushButton *>("pushButton_TXClear")->click();
    QCOMPARE(errors->text(), QStringLiteral("0"));
    action("toolButton_TXSend", "Send once")->trigger();
    QCOMPARE(errors->text(), QStringLiteral("1"));
}

void TestLinSending::cyclicSendingStopsFromTheMenu()
{
    openPage(bench->deviceWithChip("pluginKVR2730"));
    QToolButton *send = LinPageBench::button(*page, "toolButton_RXSend");
    const int mark = bench->mark();
    // Send cyclic makes the button checkable and checked. At least two RX frames on the bus show
    // that sending repeats.
    action("toolButton_RXSend", "Send cyclic")->trigger();
    QVERIFY(send->isCheckable());
    QVERIFY(send->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(countStartingWith(bench->eventsSince(mark), kRxFrameOnBus) >= 2, kWaitMs);

    // Triggering the same action again unchecks the button, makes it uncheckable and lets the
    // thread finish.
    action("toolButton_RXSend", "Send cyclic")->trigger();
    QVERIFY(!send->isChecked());
    QVERIFY(!send->isCheckable());
    QTRY_VERIFY_WITH_TIMEOUT(rxThread()->isFinished(), kWaitMs);
    // A finished thread has no pass waiting: each pass it asked for has run.
    const int sent = countStartingWith(bench->eventsSince(mark), kRxFrameOnBus);
    // Any pass still queued would run while events are processed here. An unchanged count shows
    // that none was left behind.
    QCoreApplication::processEvents();
    QCOMPARE(countStartingWith(bench->eventsSince(mark), kRxFrameOnBus), sent);
    // The last action chosen, "Send cyclic", becomes the button's default.
    QCOMPARE(send->defaultAction()->text(), QStringLiteral("Send cyclic"));
}

void TestLinSending::sendButtonStaysWhileItHasACycleToStop()
{
    openPage(bench->deviceWithChip("pluginKVR2730"));
    view_lin *view = LinPageBench::rxView(*page);
    action("toolButton_RXSend", "Send cyclic")->trigger();
    // Unchecking the only RX frame while cycling keeps the send button enabled so the cycle can
    // still be stopped, but Clear goes off. Once stopped, the send button turns off too.
    LinPageBench::clickCheckBox(*view, LinPageBench::model(view)->index(0, 0));
    QVERIFY(LinPageBench::button(*page, "toolButton_RXSend")->isEnabled());
    QVERIFY(!page->findChild<QPushButton *>("pushButton_RXClear")->isEnabled());

    action("toolButton_RXSend", "Send cyclic")->trigger();
    QVERIFY(!LinPageBench::button(*page, "toolButton_RXSend")->isEnabled());
}

void TestLinSending::destroyedDuringALongPause()
{
    openPage(bench->deviceWithChip("pluginKVR2730"));
    // A 5000 ms delay leaves the thread in a long pause after the first frame, yet destroying the
    // page must take under a second.
    page->findChild<QSpinBox *>("spinBox_RXDelay")->setValue(5000);
    const int mark = bench->mark();
    action("toolButton_RXSend", "Send cyclic")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(countStartingWith(bench->eventsSince(mark), kRxFrameOnBus), 1, kWaitMs);

    QElapsedTimer destruction;
    destruction.start();
    page.reset();
    QVERIFY2(destruction.elapsed() < 1000, qPrintable(QString::number(destruction.elapsed())));
}

// The thread has asked for a pass that the page's thread, busy here, cannot run.
void TestLinSending::destroyedWhileAPassWaits()
{
    openPage(bench->deviceWithChip("pluginKVR2730"));
    page->findChild<QSpinBox *>("spinBox_RXDelay")->setValue(0);
    QSemaphore requested;
    // The direct connection runs the lambda in the RX thread when it asks for a pass. The
    // semaphore lets the test wait without running the event loop, so the queued pass stays
    // pending while the page is destroyed.
    connect(rxThread(), &thread_lin_transceiver::send_rx_frames_selected_in_gui, this,
            [&requested] { requested.release(); }, Qt::DirectConnection);
    action("toolButton_RXSend", "Send cyclic")->trigger();
    QVERIFY(requested.tryAcquire(1, kWaitMs));

    QElapsedTimer destruction;
    destruction.start();
    page.reset();
    QVERIFY2(destruction.elapsed() < 1000, qPrintable(QString::number(destruction.elapsed())));
}

void TestLinSending::sleepFrame_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::newRow("KVR2730, classic checksum") << "pluginKVR2730";
    QTest::newRow("KVR2760, enhanced checksum") << "pluginKVR2760";
}

// The break comes from a zero byte at 9/13 of the sleep frame's 4800 bit/s.
void TestLinSending::sleepFrame()
{
    QFETCH(QString, plugin);
    openPage(bench->deviceWithChip(plugin));
    // The page is set to 19200 first, so the BAUD 4800 request shows that the sleep frame switches
    // the rate. Identifier 3C is a LIN diagnostic frame, which always uses the classic checksum,
    // so both rows expect FF, the inverse of an all-zero sum.
    page->receive_baudrate(19200);
    const QStringList sleepEvents{"break by slow zero byte at 3324 bit/s",
                                  "frame 3C data 0000000000000000 checksum FF classic", "go-to-sleep"};

    int mark = bench->mark();
    action("toolButton_RXSend", "Send SLEEP")->trigger();
    QCOMPARE(bench->eventsSince(mark), sleepEvents);
    QVERIFY(bench->requestsSince(mark).contains(QStringLiteral("BAUD 4800")));

    // The button repeats the sleep frame, not the checked frames.
    mark = bench->mark();
    // After "Send SLEEP" has become the default action, a plain click repeats the sleep frame.
    LinPageBench::button(*page, "toolButton_RXSend")->click();
    QCOMPARE(bench->eventsSince(mark), sleepEvents);
}

void TestLinSending::cyclicBesideTheBatchAsksFirst()
{
    openPage(bench->deviceWithChip("pluginKVR2730"), 0);
    auto *batch = page->findChild<thread_lin_batch *>();
    // Marks the batch as running, so starting cyclic TX first asks the user. The answer No leaves
    // the button unchecked, the TX thread stopped and the bus silent. The flag is cleared at the
    // end.
    batch->set_running(true);
    ScriptedPrompts prompts;
    prompts.answerMessage(QMessageBox::No);
    const int mark = bench->mark();
    action("toolButton_TXSend", "Send cyclic")->trigger();

    QCOMPARE(prompts.messages.size(), 1);
    const Prompts::Message &asked = prompts.messages.at(0);
    QCOMPARE(asked.icon, QMessageBox::Question);
    QCOMPARE(asked.title, QStringLiteral("LIN transmission ongoing"));
    QCOMPARE(asked.text, QStringLiteral("LIN batch transmission is currently ongoing.\n\n"
                                        "Do you really want to start LIN TX transmission?"));
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(asked.defaultButton, QMessageBox::NoButton);
    QVERIFY(!LinPageBench::button(*page, "toolButton_TXSend")->isChecked());
    QVERIFY(!page->findChild<thread_lin_transceiver *>(QStringLiteral("thread_tx"))->isRunning());
    QCOMPARE(bench->eventsSince(mark), QStringList());
    batch->set_running(false);
}

void TestLinSending::nothingIsSentWithoutDevice()
{
    IDevice *device = bench->deviceWithChip("pluginKVR2730");
    openPage(device);
    // Unbinding the device after opening makes each of the three actions refuse. Each refusal logs
    // one line and sends no request to the adapter.
    page->set_device(nullptr);
    LogCapture log;
    const int mark = bench->mark();
    action("toolButton_RXSend", "Send once")->trigger();
    action("toolButton_RXSend", "Send SLEEP")->trigger();
    action("toolButton_RXSend", "Send cyclic")->trigger();
    QVERIFY(!LinPageBench::button(*page, "toolButton_RXSend")->isChecked());
    QVERIFY(!rxThread()->isRunning());
    QCOMPARE(log.containing(QStringLiteral("no device is bound to the LIN page")).size(), 3);
    QCOMPARE(bench->requestsSince(mark), QStringList());
}

// Registers the class under the name "sending".
VOLTARIS_TEST_MAIN("sending", TestLinSending)
#include "tst_sending.moc"
