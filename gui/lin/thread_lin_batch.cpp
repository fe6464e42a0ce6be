#include "lin/thread_lin_batch.h"

thread_lin_batch::thread_lin_batch(QObject *owner)
    : thread_lin_transceiver(BatchSteps, owner)
{
}
