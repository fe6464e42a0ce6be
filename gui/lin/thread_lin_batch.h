#ifndef THREAD_LIN_BATCH_H
#define THREAD_LIN_BATCH_H

#include "lin/linbatchsnapshot.h"
#include "lin/thread_lin_transceiver.h"

class ICommunication;
class LinBusAccess;
class QtLINWidget;

// The LIN page's batch thread: uploads the batch to a communication profile,
// once per run, then keeps its closing pause (the "Delay on repeat").
//
// The upload hands every frame to the profile in send mode 3 (the first) or
// 4 (every later one) with the pause that preceded it in the batch in its
// timestamp, then an empty frame in mode 5, then every frame again in mode 6
// with its running frame number in batch_index. The profile puts mode 3 and 4
// frames on the bus at once, so the upload itself waits out each pause before
// it hands the next frame over; pauses after the last frame are neither
// waited nor passed on. It works on a snapshot of the batch and stops, before
// its next frame or within a pause, when the running flag is cleared.
class thread_lin_batch : public thread_lin_transceiver
{
    Q_OBJECT

public:
    // The owner keeps `bus` for as long as the thread.
    thread_lin_batch(QtLINWidget *owner, LinBusAccess &bus);

    // What the next run uploads, and the profile (not owned) it goes to. Set
    // while the thread is not running.
    void set_batch_target(LinBatchSnapshot batch, ICommunication *profile);

protected:
    // Uploads the batch, clears the running flag, has the page release Run,
    // then keeps the closing pause.
    void run() override;

private:
    void upload_batch();
    // False when the upload was stopped before its last frame.
    bool send_frames(long &err);
    void revisit_frames(long &err);

    QtLINWidget *const page;
    LinBusAccess &bus;
    LinBatchSnapshot batch;
    ICommunication *profile = nullptr;
};

#endif // THREAD_LIN_BATCH_H
