#ifndef LINBATCHSNAPSHOT_H
#define LINBATCHSNAPSHOT_H

#include "interfaces/lin_frame.h"

#include <QtGlobal>

#include <vector>

class IDevice;
class model_lin_batch;

// The LIN batch as an upload sends it, taken on the GUI thread when the upload
// starts: a copy of every frame (without its field records, which the upload
// never reads) and every pause, each with the row it came from. The upload
// thread works on these copies alone, so it never touches a record the GUI
// thread may change or free.
class LinBatchSnapshot
{
public:
    struct Entry {
        int row = 0;
        bool isFrame = false;
        LIN_FRAME_t frame;          // a frame row's copy
        qint64 delay_ms = 0;        // a pause row's length; a negative one counts as none
    };

    LinBatchSnapshot() = default;

    // Every frame and pause row of `batch`, in order. The checksum of each RX
    // frame that is not a debug frame is the one `device` computes for it, as
    // it would for a frame it sends itself; a debug frame keeps the user's.
    static LinBatchSnapshot take(model_lin_batch &batch, IDevice &device);

    std::vector<Entry> &entries() { return entries_; }
    const std::vector<Entry> &entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

#endif // LINBATCHSNAPSHOT_H
