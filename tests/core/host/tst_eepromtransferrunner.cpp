// The EEPROM transfer runner on a scripted device: the device call on a pool
// thread over a copy of the caller's model, its signals queued back to the
// caller's thread, the result, and the copy's end.

#include "testregistry.h"
#include "scripteddevice.h"

#include <eeprom/model_eeprom_root.h>
#include <host/session/eepromtransferrunner.h>
#include <interfaces/t_checkbox_map.h>

#include <QDomDocument>
#include <QtTest>

#include <memory>

namespace {

using Request = EepromTransferRunner::Request;

// One group of two rows of two bytes.
const char kDescription[] = R"(<EEPROMContent version="1.0">
  <Field name="ONLY" number="0">
    <Row address="0x00"><Bits name="A" position="0" size="8"/><Bits name="B" position="8" size="8"/></Row>
    <Row address="0x01"><Bits name="C" position="0" size="8"/><Bits name="D" position="8" size="8"/></Row>
  </Field>
</EEPROMContent>)";

// Builds a fresh model and fills it from kDescription with readDOM, giving one group of two
// two-byte rows. The result of setContent is not checked.
std::unique_ptr<model_eeprom_root> describedModel()
{
    auto model = std::make_unique<model_eeprom_root>(QStringList(), QStringList(), QStringList(),
                                                     QStringList());
    QDomDocument document;
    document.setContent(QByteArray(kDescription));
    model->readDOM(document.documentElement());
    return model;
}

// Upper bound for waiting on finished(); a spy's wait returns false once it passes.
constexpr int kTimeout = 5000;    // milliseconds

} // namespace

// Lets Request serve as a QTest data column, which carries it in a QVariant.
Q_DECLARE_METATYPE(EepromTransferRunner::Request)

class EepromTransferRunnerTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function. It resets the device state the tests read, including its
    // recorded calls, and rebuilds the model and a two-entry selection.
    void init();

    void deviceCallFollowsTheRequest_data();
    void deviceCallFollowsTheRequest();
    void copySharesTheRecordsAndDiesOnThePoolThread();
    void signalsArriveQueuedOnTheCallersThread();
    void eachDeviceIsConnectedOnce();
    void secondStartWhileRunningIsRefused();
    void runBlockingOnTheCallersThreadConnectsNothing();

private:
    // Starts a transfer and waits for exactly one finished(). It returns false when start refuses,
    // when the wait times out, or when more than one finished() has arrived by then.
    bool runOnce(EepromTransferRunner &runner, const Request &request);

    // A single device is shared by all test functions; init() resets it between them.
    ScriptedDevice device;
    std::unique_ptr<model_eeprom_root> model;
    t_checkbox_map selection;
};

void EepromTransferRunnerTest::init()
{
    device.calls.clear();
    device.result = true;
    device.holdTransfer = false;
    device.modelDestroyedOn = nullptr;
    model = describedModel();
    selection = t_checkbox_map();
    selection.append({1, 0, 0, 0, false});
    selection.append({1, 1, 0, 0, false});
}

bool EepromTransferRunnerTest::runOnce(EepromTransferRunner &runner, const Request &request)
{
    QSignalSpy finished(&runner, &EepromTransferRunner::finished);
    if (!runner.start(device, *model, &selection, request))
        return false;
    return finished.wait(kTimeout) && finished.size() == 1;
}

void EepromTransferRunnerTest::deviceCallFollowsTheRequest_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<bool>("deviceResult");
    QTest::addColumn<QString>("operation");

    // Request's fields are kind, then verify, then autoreload, and unnamed flags stay false. This
    // first row sets both flags on a read, yet the device must still see them false.
    QTest::newRow("read") << Request {Request::Read, true, true} << true << "read";
    QTest::newRow("failed read") << Request {Request::Read} << false << "read";
    QTest::newRow("write") << Request {Request::Write} << true << "write";
    QTest::newRow("write with verify") << Request {Request::Write, true, false} << true << "write";
    QTest::newRow("write with reload") << Request {Request::Write, false, true} << true << "write";
    QTest::newRow("failed write") << Request {Request::Write, true, true} << false << "write";
}

// The device's result is the finished() result; a read ignores the write flags.
void EepromTransferRunnerTest::deviceCallFollowsTheRequest()
{
    QFETCH(Request, request);
    QFETCH(bool, deviceResult);
    QFETCH(QString, operation);

    device.result = deviceResult;
    EepromTransferRunner runner;
    QSignalSpy finished(&runner, &EepromTransferRunner::finished);
    QVERIFY(runner.start(device, *model, &selection, request));
    QVERIFY(finished.wait(kTimeout));

    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), deviceResult);
    QCOMPARE(device.calls.size(), 1);
    const ScriptedDevice::Call &call = device.calls.first();
    QCOMPARE(call.operation, operation);
    // The requested flags are expected only for writes; for example, a Read with verify true still
    // expects call.verify false.
    const bool write = request.kind == Request::Write;
    QCOMPARE(call.verify, write && request.verify);
    QCOMPARE(call.autoreload, write && request.autoreload);
    QVERIFY(!runner.isRunning());
}

// What the device stores lands in the caller's model, its result flags in
// the caller's selection; the copy it worked on is gone when finished() comes.
void EepromTransferRunnerTest::copySharesTheRecordsAndDiesOnThePoolThread()
{
    EepromTransferRunner runner;
    QVERIFY(runOnce(runner, {Request::Read}));

    const ScriptedDevice::Call &call = device.calls.first();
    // The device worked on a different model object on another thread. Its stored byte and result
    // flag still reach the caller's model and selection.
    QVERIFY(call.model != model.get());
    QVERIFY(call.thread != QThread::currentThread());
    QCOMPARE(model->get_byte(0, 1, 0), uchar(ScriptedDevice::storedByte));
    QVERIFY(selection.at(0).result);
    // The copy was destroyed on the pool thread, after the device call had returned rather than
    // during it.
    QCOMPARE(device.modelDestroyedOn, call.thread);
    QVERIFY(!device.modelDestroyedBeforeReturn);
    // The caller's model keeps its single group after the copy is gone.
    QCOMPARE(model->get_group_count(), 1);
}

void EepromTransferRunnerTest::signalsArriveQueuedOnTheCallersThread()
{
    EepromTransferRunner runner;
    QStringList heard;
    QList<QThread *> threads;
    // Records each signal with the thread its slot ran on. Each connection uses this test object
    // as context, so queued delivery lands on the test's thread.
    const auto note = [&](const QString &what) {
        heard << what;
        threads << QThread::currentThread();
    };
    connect(&runner, &EepromTransferRunner::progressChanged, this, [&](int min, int max, int current) {
        note(QStringLiteral("progress %1 %2 %3").arg(min).arg(max).arg(current));
    });
    connect(&runner, &EepromTransferRunner::lowVoltage, this, [&]() { note("lowVoltage"); });
    connect(&runner, &EepromTransferRunner::entryFailed, this, [&]() { note("entryFailed"); });
    connect(&runner, &EepromTransferRunner::waitTimeElapsed, this, [&]() { note("waitTimeElapsed"); });
    connect(&runner, &EepromTransferRunner::finished, this, [&](bool) { note("finished"); });

    QVERIFY(runOnce(runner, {Request::Write}));
    // The signals arrive in the order ScriptedDevice::transfer emits them, with finished last.
    QCOMPARE(heard, (QStringList{"progress 0 2 1", "lowVoltage", "entryFailed", "waitTimeElapsed",
                                 "progress 0 2 2", "finished"}));
    for (QThread *thread : threads)
        QCOMPARE(thread, QThread::currentThread());
}

void EepromTransferRunnerTest::eachDeviceIsConnectedOnce()
{
    EepromTransferRunner runner;
    QSignalSpy progress(&runner, &EepromTransferRunner::progressChanged);
    // Each transfer emits progress twice, so after the n-th run the spy holds 2n. A repeated
    // connection to the device would raise that count.
    for (int transfer = 1; transfer <= 3; ++transfer) {
        QVERIFY(runOnce(runner, {Request::Read}));
        QCOMPARE(progress.size(), 2 * transfer);
    }
    // After three runs the device's four signals have four receivers in all, not four more per
    // run.
    QCOMPARE(device.signalReceivers(), 4);
}

// A transfer runs until its end has reached the caller: a start before that,
// even after the device call has returned, would lose that end.
void EepromTransferRunnerTest::secondStartWhileRunningIsRefused()
{
    // The device blocks inside its transfer until release(), so the runner is still running for
    // the first refused start.
    device.holdTransfer = true;
    EepromTransferRunner runner;
    QSignalSpy finished(&runner, &EepromTransferRunner::finished);
    QVERIFY(runner.start(device, *model, &selection, {Request::Read}));
    QVERIFY(runner.isRunning());
    QVERIFY(!runner.start(device, *model, &selection, {Request::Write}));
    device.release();
    // Once the pool is done, the device call has returned. The runner still counts as running
    // because its finished() has not yet been delivered to this thread, so this start is refused
    // as well.
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(runner.isRunning());
    QVERIFY(!runner.start(device, *model, &selection, {Request::Write}));
    // The spy's wait runs the event loop, which delivers the queued end.
    QVERIFY(finished.wait(kTimeout));
    QVERIFY(!runner.isRunning());

    // Neither refused start reached the device.
    QCOMPARE(device.calls.size(), 1);
    // Cleared before the last run so that it completes without a release().
    device.holdTransfer = false;
    QVERIFY(runOnce(runner, {Request::Write}));
    QCOMPARE(device.calls.size(), 2);
}

void EepromTransferRunnerTest::runBlockingOnTheCallersThreadConnectsNothing()
{
    device.result = false;
    // runBlocking returns the device result directly; Request{Write, true} sets verify.
    QVERIFY(!EepromTransferRunner::runBlocking(device, *model, &selection, {Request::Write, true}));
    device.result = true;
    QVERIFY(EepromTransferRunner::runBlocking(device, *model, &selection, {Request::Read}));

    QCOMPARE(device.calls.size(), 2);
    QCOMPARE(device.calls.first().verify, true);
    QCOMPARE(device.calls.last().thread, QThread::currentThread());
    // Both the device call and the destruction of the copy happen on the calling thread, and the
    // stored byte still reaches the caller's model.
    QCOMPARE(device.modelDestroyedOn, QThread::currentThread());
    QCOMPARE(model->get_byte(0, 1, 0), uchar(ScriptedDevice::storedByte));
    // runBlocking leaves no receiver on the device's signals.
    QCOMPARE(device.signalReceivers(), 0);
}

VOLTARIS_TEST_GUILESS_MAIN("eepromtransferrunner", EepromTransferRunnerTest)
#include "tst_eepromtransferrunner.moc"
