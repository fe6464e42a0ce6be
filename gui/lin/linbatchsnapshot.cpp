/*
 * Copies the batch rows into entries, in order, so the upload reads copies, not the batch's own
 * records.
 */
#include "lin/linbatchsnapshot.h"

#include "interfaces/idevice.h"
#include "lin/model_lin_batch.h"

LinBatchSnapshot LinBatchSnapshot::take(model_lin_batch &batch, IDevice &device)
{
    LinBatchSnapshot snapshot;
    for (int row = 0; row < batch.get_count(); ++row) {
        Entry entry;
        entry.row = row;
        if (const LIN_DELAY_t *delay = batch.get_delay(row)) {
            // A negative pause is stored as 0.
            entry.delay_ms = qMax(0, delay->delay);
        } else if (const LIN_FRAME_t *frame = batch.get_frame(row)) {
            entry.isFrame = true;
            entry.frame = *frame;
            // Only the copy loses its field records.
            entry.frame.fields.clear();
            if (entry.frame.type == LinFrameRx && !entry.frame.debug)
                device.calculateChecksum(entry.frame);
        } else {
            // A row neither pause nor frame is left out; later entries keep their batch row
            // numbers.
            continue;
        }
        snapshot.entries_.push_back(entry);
    }
    return snapshot;
}
