#ifndef THREAD_LIN_BATCH_H
#define THREAD_LIN_BATCH_H

#include "lin/thread_lin_transceiver.h"

// The LIN page's batch thread: uploads the page's batch to the communication
// profile. Until the batch is built it only carries the batch settings (repeat
// count, closing pause) and its running flag.
class thread_lin_batch : public thread_lin_transceiver
{
    Q_OBJECT

public:
    explicit thread_lin_batch(QObject *owner);
};

#endif // THREAD_LIN_BATCH_H
