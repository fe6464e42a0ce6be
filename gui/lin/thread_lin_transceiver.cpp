#include "lin/thread_lin_transceiver.h"

#include "lin/qtlinwidget.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

struct thread_lin_transceiver::Waits {
    QMutex mutex;
    QWaitCondition changed;
    bool finishing = false;
    quint64 requested = 0;      // steps asked for
    quint64 acknowledged = 0;   // the last step the owner's thread has run
};

// Where a batch pass stands, handed between this thread and the page's.
struct thread_lin_transceiver::BatchPass {
    int start = 0;              // the row to go on from
    int wait_ms = 0;            // the pause to wait out before the next step; 0 at the end
    bool endless = false;       // the page plays the batch until Run is released
};

thread_lin_transceiver::thread_lin_transceiver(int mode, QObject *owner)
    : QThread(owner)
    , owner(owner)
    , mode(mode)
    , waits(std::make_shared<Waits>())
{
}

thread_lin_transceiver::~thread_lin_transceiver()
{
    finish();
}

void thread_lin_transceiver::set_delay(int delay)
{
    delay_ms = delay;
}

// A pause that ends with the running flag learns of it at once.
void thread_lin_transceiver::set_running(bool run)
{
    running = run;
    QMutexLocker lock(&waits->mutex);
    waits->changed.wakeAll();
}

void thread_lin_transceiver::set_repeat(int count)
{
    repeat = count;
}

bool thread_lin_transceiver::is_running() const
{
    return running;
}

void thread_lin_transceiver::finish()
{
    running = false;
    {
        QMutexLocker lock(&waits->mutex);
        waits->finishing = true;
        waits->changed.wakeAll();
    }
    wait();
}

// The running flag is tested between cycles only: a stop lets the pass under
// way and its pause finish.
void thread_lin_transceiver::run()
{
    switch (mode) {
    case CyclicRx:
        cycle(&thread_lin_transceiver::send_rx_frames_selected_in_gui);
        break;
    case CyclicTx:
        cycle(&thread_lin_transceiver::send_tx_frames_selected_in_gui);
        break;
    case BatchSteps:
        if (auto *page = qobject_cast<QtLINWidget *>(owner))
            play_batch(page);
        break;
    }
}

void thread_lin_transceiver::cycle(void (thread_lin_transceiver::*request)())
{
    while (running) {
        if (!request_pass(request) || !pause(delay_ms))
            return;
    }
}

// The acknowledgement is posted behind the queued request, so the owner's
// thread runs it right after the pass has returned.
bool thread_lin_transceiver::request_pass(void (thread_lin_transceiver::*request)())
{
    {
        QMutexLocker lock(&waits->mutex);
        if (waits->finishing)
            return false;
    }
    emit (this->*request)();
    return run_on_owner({});
}

// A repeat count of n plays the batch n times, unless the page plays it
// endlessly; Run is released once the last pass and its pause are over.
void thread_lin_transceiver::play_batch(QtLINWidget *page)
{
    const auto pass = std::make_shared<BatchPass>();
    while (running) {
        if (!play_pass(page, pass) || !pause(delay_ms))
            return;
        if (!run_on_owner([page, pass] { pass->endless = page->batch_repeats_endlessly(); }))
            return;
        if (!pass->endless)
            --repeat;
        if (repeat <= 0) {
            running = false;
            QMetaObject::invokeMethod(page, [page] { page->batch_ended(); }, Qt::QueuedConnection);
            return;
        }
    }
}

bool thread_lin_transceiver::play_pass(QtLINWidget *page, const std::shared_ptr<BatchPass> &pass)
{
    pass->start = 0;
    pass->wait_ms = 0;
    const auto step = [page, pass] { page->batch_run(pass->start, pass->wait_ms); };
    if (!run_on_owner(step))
        return false;
    while (pass->wait_ms > 0) {
        if (!pause(pass->wait_ms) || !run_on_owner(step))
            return false;
    }
    return true;
}

// The owner's destruction drops the posted work with everything else posted
// to it.
bool thread_lin_transceiver::run_on_owner(std::function<void()> work)
{
    quint64 ticket = 0;
    {
        QMutexLocker lock(&waits->mutex);
        if (waits->finishing)
            return false;
        ticket = ++waits->requested;
    }
    const std::shared_ptr<Waits> shared = waits;
    QMetaObject::invokeMethod(owner, [shared, ticket, work = std::move(work)] {
        if (work)
            work();
        QMutexLocker lock(&shared->mutex);
        shared->acknowledged = ticket;
        shared->changed.wakeAll();
    }, Qt::QueuedConnection);

    QMutexLocker lock(&waits->mutex);
    while (waits->acknowledged < ticket && !waits->finishing)
        waits->changed.wait(&waits->mutex);
    return waits->acknowledged >= ticket;
}

bool thread_lin_transceiver::pause(qint64 ms)
{
    return timed_wait(ms, false);
}

bool thread_lin_transceiver::pause_while_running(qint64 ms)
{
    return timed_wait(ms, true);
}

bool thread_lin_transceiver::timed_wait(qint64 ms, bool whileRunning)
{
    QMutexLocker lock(&waits->mutex);
    const QDeadlineTimer deadline(qMax<qint64>(0, ms));
    while (!waits->finishing && (!whileRunning || running)) {
        if (!waits->changed.wait(&waits->mutex, deadline))
            break;
    }
    return !waits->finishing && (!whileRunning || running);
}
