#ifndef THREAD_LIN_TRANSCEIVER_H
#define THREAD_LIN_TRANSCEIVER_H

#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

class QtLINWidget;

// Times the LIN page's sending: while its running flag is set, it has the page
// do one step on the page's own thread, waits until that step has run, then
// pauses. Mode 0 runs sending passes over the checked RX frames, mode 1 over
// the checked TX frames; mode 2 steps through the page's batch (batch_run),
// frame by frame, waiting out each pause here. The steps touch the models,
// the log and the widgets, so they never run on this thread.
//
// The page connects the pass requests to its pass slots queued (not
// blocking): the thread waits for the pass itself, in a way finish() can cut
// short. Every wait of the thread (for a step, a pause) ends at once when the
// page goes away, so that its destruction never blocks.
class thread_lin_transceiver : public QThread
{
    Q_OBJECT

public:
    enum Mode {
        CyclicRx = 0,
        CyclicTx = 1,
        BatchSteps = 2
    };

    // Mode 2 needs a LIN page as `owner`; with another owner it plays nothing.
    thread_lin_transceiver(int mode, QObject *owner);
    // Runs finish().
    ~thread_lin_transceiver() override;

    // Pause after each pass, in milliseconds; applies from the next pause.
    void set_delay(int delay);
    // The loop goes on while it is set; it is tested between passes.
    void set_running(bool run);
    // Passes of the batch still to play (mode 2).
    void set_repeat(int count);
    bool is_running() const;

    // Clears the running flag, cuts the pause or the wait for a step short
    // (a step not yet begun is dropped) and returns once run() has ended.
    // The thread cannot be started again afterwards.
    void finish();

signals:
    void send_rx_frames_selected_in_gui();
    void send_tx_frames_selected_in_gui();

protected:
    void run() override;

    // Has `work` (may be empty) run on the owner's thread and waits until it
    // has; false when finish() cut the wait short. What `work` reaches must
    // outlive an abandoned wait: the owner, or state it shares.
    bool run_on_owner(std::function<void()> work);
    // Sleeps `ms` milliseconds; false when finish() cut it short.
    bool pause(qint64 ms);
    // The same, cut short as well when the running flag is cleared; false
    // then too, also for a pause of 0 ms.
    bool pause_while_running(qint64 ms);

    QObject *const owner;
    std::atomic<bool> running{false};
    std::atomic<int> delay_ms{100};
    std::atomic<int> repeat{0};
    const int mode;

private:
    struct Waits;
    struct BatchPass;

    void cycle(void (thread_lin_transceiver::*request)());
    // Emits `request` and waits until the owner's thread has run what it is
    // connected to.
    bool request_pass(void (thread_lin_transceiver::*request)());
    void play_batch(QtLINWidget *page);
    // One pass over the batch, waiting out each of its pauses.
    bool play_pass(QtLINWidget *page, const std::shared_ptr<BatchPass> &pass);
    bool timed_wait(qint64 ms, bool whileRunning);

    // Shared with the work posted to the owner's thread, which may outlive a
    // thread that stopped waiting for it.
    const std::shared_ptr<Waits> waits;
};

#endif // THREAD_LIN_TRANSCEIVER_H
