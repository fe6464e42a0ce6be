#ifndef THREAD_LIN_TRANSCEIVER_H
#define THREAD_LIN_TRANSCEIVER_H

#include <QThread>

#include <atomic>
#include <memory>

// Times the cyclic sending of the LIN page: while its running flag is set, it
// has the page run one sending pass on the page's own thread (mode 0 RX,
// mode 1 TX), waits until that pass has run, then pauses. The pass itself
// touches the models, the log and the widgets, so it never runs here.
//
// The page connects the request signals to its pass slots queued (not
// blocking): the thread waits for the pass itself, in a way finish() can cut
// short. Every wait of the thread (for a pass, a pause) ends at once when the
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

    thread_lin_transceiver(int mode, QObject *owner);
    // Runs finish().
    ~thread_lin_transceiver() override;

    // Pause after each pass, in milliseconds; applies from the next pause.
    void set_delay(int delay);
    // The loop goes on while it is set; it is tested between passes.
    void set_running(bool run);
    void set_repeat(int count);
    bool is_running() const;

    // Clears the running flag, cuts the pause or the wait for a pass short
    // (a pass not yet begun is dropped) and returns once run() has ended.
    // The thread cannot be started again afterwards.
    void finish();

signals:
    void send_rx_frames_selected_in_gui();
    void send_tx_frames_selected_in_gui();

protected:
    void run() override;

    // Emits `request` and waits until the owner's thread has run what it is
    // connected to; false when finish() cut the wait short.
    bool request_pass(void (thread_lin_transceiver::*request)());
    // Sleeps `ms` milliseconds; false when finish() cut it short.
    bool pause(int ms);

    QObject *const owner;
    std::atomic<bool> running{false};
    std::atomic<int> delay_ms{100};
    std::atomic<int> repeat{0};
    const int mode;

private:
    struct Waits;
    // Shared with the acknowledgements posted to the owner's thread, which may
    // outlive a thread that stopped waiting for them.
    const std::shared_ptr<Waits> waits;
};

#endif // THREAD_LIN_TRANSCEIVER_H
