#include "lin/thread_lin_transceiver.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

struct thread_lin_transceiver::Waits {
    QMutex mutex;
    QWaitCondition changed;
    bool finishing = false;
    quint64 requested = 0;      // passes asked for
    quint64 acknowledged = 0;   // the last pass the owner's thread has run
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

void thread_lin_transceiver::set_running(bool run)
{
    running = run;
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
// way and its pause finish. The batch steps (mode 2) are not played here.
void thread_lin_transceiver::run()
{
    void (thread_lin_transceiver::*request)() = nullptr;
    if (mode == CyclicRx)
        request = &thread_lin_transceiver::send_rx_frames_selected_in_gui;
    else if (mode == CyclicTx)
        request = &thread_lin_transceiver::send_tx_frames_selected_in_gui;
    else
        return;
    while (running) {
        if (!request_pass(request) || !pause(delay_ms))
            return;
    }
}

bool thread_lin_transceiver::request_pass(void (thread_lin_transceiver::*request)())
{
    quint64 ticket = 0;
    {
        QMutexLocker lock(&waits->mutex);
        if (waits->finishing)
            return false;
        ticket = ++waits->requested;
    }
    emit (this->*request)();
    // Posted behind the queued request, so the owner's thread runs it right
    // after the pass has returned. The owner's destruction drops both.
    const std::shared_ptr<Waits> shared = waits;
    QMetaObject::invokeMethod(owner, [shared, ticket] {
        QMutexLocker lock(&shared->mutex);
        shared->acknowledged = ticket;
        shared->changed.wakeAll();
    }, Qt::QueuedConnection);

    QMutexLocker lock(&waits->mutex);
    while (waits->acknowledged < ticket && !waits->finishing)
        waits->changed.wait(&waits->mutex);
    return waits->acknowledged >= ticket;
}

bool thread_lin_transceiver::pause(int ms)
{
    QMutexLocker lock(&waits->mutex);
    const QDeadlineTimer deadline(ms);
    while (!waits->finishing) {
        if (!waits->changed.wait(&waits->mutex, deadline))
            break;
    }
    return !waits->finishing;
}
