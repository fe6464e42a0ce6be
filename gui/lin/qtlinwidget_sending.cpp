// The LIN page's sending: one pass over a pane's checked frames, the cyclic
// threads that time the passes, and the sleep frame.

#include "lin/qtlinwidget.h"
#include "ui_qtlinwidget.h"

#include "interfaces/idevice.h"
#include "lin/model_lin_root.h"
#include "lin/thread_lin_batch.h"
#include "services/prompts.h"

#include <QDateTime>
#include <QtDebug>

namespace {

// The LIN go-to-sleep command: a master request with eight zero bytes. It is
// a diagnostic frame, which always carries the classic checksum; a device that
// computes the enhanced one would make its chip drop the frame.
const uint8_t kSleepFrameId = 0x3C;
const uint8_t kSleepFrameChecksum = 0xFF;   // classic checksum of eight zero bytes
const uint32_t kSleepFrameBaudrate = 4800;  // bits per second
const int kSleepFrameBytes = 8;

LIN_FRAME_t sleepFrame()
{
    LIN_FRAME_t frame(LinFrameRx);
    frame.id = kSleepFrameId;
    for (int byte = 0; byte < kSleepFrameBytes; ++byte)
        frame.set_data_byte(byte, 0);
    frame.checksum = kSleepFrameChecksum;
    frame.debug = true;     // the device sends the checksum as given
    frame.baudrate = kSleepFrameBaudrate;
    return frame;
}

} // namespace

void QtLINWidget::send_rx_frames_once()
{
    chooseDefault(ui->toolButton_RXSend, rx_once);
    send_selected_rx_frames();
}

void QtLINWidget::send_tx_frames_once()
{
    chooseDefault(ui->toolButton_TXSend, tx_once);
    send_selected_tx_frames();
}

void QtLINWidget::send_rx_frames_recurrent()
{
    toggleCyclic(rxPane(), QStringLiteral("LIN batch transmission is currently ongoing.\n\n"
                                          "Do you really want to start LIN RX transmission?"));
}

void QtLINWidget::send_tx_frames_recurrent()
{
    toggleCyclic(txPane(), QStringLiteral("LIN batch transmission is currently ongoing.\n\n"
                                          "Do you really want to start LIN TX transmission?"));
}

// A thread that is still finishing its last pause goes on looping instead of
// starting anew.
void QtLINWidget::toggleCyclic(const Pane &pane, const QString &question)
{
    chooseDefault(pane.send, pane.cyclic);
    if (pane.thread->is_running()) {
        stopCyclic(pane);
        return;
    }
    if (thread_batch->is_running() && !prompts().question(this, tr("LIN transmission ongoing"), question)) {
        pane.send->setChecked(false);
        return;
    }
    if (!deviceBound("Cyclic sending")) {
        pane.send->setChecked(false);
        return;
    }
    pane.send->setCheckable(true);
    pane.send->setChecked(true);
    pane.thread->set_running(true);
    if (!pane.thread->isRunning())
        pane.thread->start(QThread::TimeCriticalPriority);
}

// The thread ends after the pass under way and its pause.
void QtLINWidget::stopCyclic(const Pane &pane)
{
    pane.send->setChecked(false);
    pane.send->setCheckable(false);
    pane.thread->set_running(false);
    enableButtons(pane);
}

void QtLINWidget::on_spinBox_RXDelay_valueChanged(int delay)
{
    thread_rx->set_delay(delay);
}

void QtLINWidget::on_spinBox_TXDelay_valueChanged(int delay)
{
    thread_tx->set_delay(delay);
}

void QtLINWidget::send_selected_rx_frames()
{
    sendCheckedFrames(rxPane(), [this](int, LIN_FRAME_t &frame) { sendFrame(frame); });
}

// Each answer refreshes its frame's rows; each failure counts.
void QtLINWidget::send_selected_tx_frames()
{
    sendCheckedFrames(txPane(), [this](int row, LIN_FRAME_t &frame) {
        if (sendFrame(frame)) {
            emit modelTXDataUpdated(row);
            return;
        }
        ++tx_error_count;
        ui->label_TXerror->setText(QString::number(tx_error_count));
    });
}

bool QtLINWidget::sendFrame(LIN_FRAME_t &frame)
{
    const bool rx = frame.type == LinFrameRx;
    const bool sent = rx ? bus.sendRx(*current_device, frame) : bus.sendTx(*current_device, frame);
    if (!sent)
        qWarning("Sending %s frame failed", rx ? "RX" : "TX");
    return sent;
}

// A frame whose send failed is stamped and logged all the same.
void QtLINWidget::sendCheckedFrames(const Pane &pane, const SendFrame &send)
{
    if (!deviceBound("Sending LIN frames"))
        return;
    for (int row = 0; row < pane.model->rowCount(); ++row) {
        LIN_FRAME_t *frame = pane.model->get_frame(row);
        if (!frame || !isChecked(*pane.model, row))
            continue;
        frame->baudrate = baudrate;
        send(row, *frame);
        stampAndLog(*frame, pane.direction);
    }
}

void QtLINWidget::stampAndLog(LIN_FRAME_t &frame, const char *direction)
{
    frame.timestamp = QDateTime::currentMSecsSinceEpoch();
    if (!logFrame(&frame))
        qDebug("Logging LIN %s Frame to file has been failed", direction);
}

// Neither stamped nor logged; its result is not reported.
void QtLINWidget::send_sleep_frame()
{
    chooseDefault(ui->toolButton_RXSend, rx_sleep);
    if (!deviceBound("Sending the LIN sleep frame"))
        return;
    LIN_FRAME_t frame = sleepFrame();
    bus.sendRx(*current_device, frame);
}

bool QtLINWidget::deviceBound(const char *refused) const
{
    if (current_device)
        return true;
    qWarning("%s refused: no device is bound to the LIN page", refused);
    return false;
}
