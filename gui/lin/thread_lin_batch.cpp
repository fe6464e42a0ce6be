#include "lin/thread_lin_batch.h"

#include "interfaces/icommunication.h"
#include "lin/linbusaccess.h"
#include "lin/qtlinwidget.h"

#include <QtDebug>

namespace {

// The profile's send modes of an upload.
const int kFirstFrameMode = 3;
const int kNextFrameMode = 4;
const int kEndOfBatchMode = 5;
const int kRevisitMode = 6;

const uint32_t kUploadBaudrate = 19200;     // bits per second

} // namespace

thread_lin_batch::thread_lin_batch(QtLINWidget *owner, LinBusAccess &bus)
    : thread_lin_transceiver(BatchSteps, owner)
    , page(owner)
    , bus(bus)
{
}

void thread_lin_batch::set_batch_target(LinBatchSnapshot batch, ICommunication *profile)
{
    this->batch = std::move(batch);
    this->profile = profile;
}

void thread_lin_batch::run()
{
    if (profile)
        upload_batch();
    running = false;
    QMetaObject::invokeMethod(page, [page = page] { page->batch_ended(); }, Qt::QueuedConnection);
    pause(delay_ms);
}

// A stopped upload sends nothing more, not even the closing calls.
void thread_lin_batch::upload_batch()
{
    long err = 0;
    if (!send_frames(err))
        return;
    LIN_FRAME_t end;
    bus.send(*profile, end, err, kEndOfBatchMode);
    revisit_frames(err);
}

// The profile's refusal of a frame is its own concern; a frame that did not
// go out is named in the log.
bool thread_lin_batch::send_frames(long &err)
{
    int mode = kFirstFrameMode;
    qint64 pause_ms = 0;
    for (LinBatchSnapshot::Entry &entry : batch.entries()) {
        if (!entry.isFrame) {
            pause_ms += entry.delay_ms;
            continue;
        }
        if (!pause_while_running(pause_ms))
            return false;
        LIN_FRAME_t &frame = entry.frame;
        frame.baudrate = kUploadBaudrate;
        frame.timestamp = pause_ms;
        if (!bus.send(*profile, frame, err, mode))
            qWarning("LIN batch upload: the frame of row %d was not sent (status %ld)", entry.row, err);
        mode = kNextFrameMode;
        pause_ms = 0;
    }
    return true;
}

// The rows are refreshed on the page's thread, through its queued signal.
void thread_lin_batch::revisit_frames(long &err)
{
    int number = 0;
    for (LinBatchSnapshot::Entry &entry : batch.entries()) {
        if (!entry.isFrame)
            continue;
        entry.frame.batch_index = number++;
        bus.send(*profile, entry.frame, err, kRevisitMode);
        page->on_modelBatchDataUpdated(entry.row);
    }
}
