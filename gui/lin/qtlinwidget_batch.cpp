// The LIN page's batch: filling it with frames and pauses, removing, clearing,
// saving and loading it, uploading it on the batch thread, and the steps of
// a frame-by-frame run.
//
// While a run keeps the batch (Run pressed until the upload has ended),
// nothing changes it: the dock's commands, the batch view and the panes'
// "Batch Selected" buttons are disabled, and the slots refuse as well.

#include "lin/qtlinwidget.h"
#include "ui_qtlinwidget.h"

#include "dialogs/qtlinbuilder.h"
#include "interfaces/idevice.h"
#include "lin/model_lin_batch.h"
#include "lin/model_lin_root.h"
#include "lin/thread_lin_batch.h"
#include "services/csvfiledialog.h"
#include "services/prompts.h"

#include <QCoreApplication>
#include <QtDebug>

#include <limits>
#include <memory>

namespace {

const int kFirstDelay = 25;     // milliseconds

} // namespace

void QtLINWidget::on_toolButton_batchDelay_clicked()
{
    if (batchRunning("Adding a delay to the LIN batch"))
        return;
    Prompts::IntegerRequest request;
    request.title = tr("Enter delay time");
    request.label = tr("Delay [ms]:");
    request.value = kFirstDelay;
    request.maximum = std::numeric_limits<int>::max();
    const std::optional<int> milliseconds = prompts().askInteger(this, request);
    if (!milliseconds)
        return;
    auto *delay = new LIN_DELAY_t;
    delay->delay = *milliseconds;
    records.adopt(delay);
    model_batch->insert_delay(model_batch->get_count(), delay);
}

void QtLINWidget::on_pushButton_RxToBatch_clicked()
{
    copyCheckedFrames(*model_rx);
}

void QtLINWidget::on_pushButton_TxToBatch_clicked()
{
    copyCheckedFrames(*model_tx);
}

// A copy shares its source's field records and starts as not yet received.
void QtLINWidget::copyCheckedFrames(const model_lin_root &model)
{
    if (batchRunning("Adding frames to the LIN batch"))
        return;
    for (int row = 0; row < model.rowCount(); ++row) {
        const LIN_FRAME_t *source = model.get_frame(row);
        if (!source || !isChecked(model, row))
            continue;
        auto *copy = new LIN_FRAME_t(*source);
        copy->received_count = 0;
        copy->received_length = 0;
        copy->status.clear();
        if (copy->time_us == 0)
            copy->time_us = LIN_FRAME_t::frame_time_us(copy->baudrate);
        appendFrame(copy);
    }
    showBatch();
}

void QtLINWidget::appendFrame(LIN_FRAME_t *frame)
{
    records.adopt(frame);
    model_batch->insert_frame(model_batch->get_count(), frame);
}

// Each press opens a dialog of its own, gone once it is closed.
void QtLINWidget::on_toolButton_addCustom_clicked()
{
    auto *builder = new QtLINBuilder(this);
    builder->setAttribute(Qt::WA_DeleteOnClose);
    builder->show();
}

// A dialog opened before Run was pressed can still hand a frame over.
void QtLINWidget::custom_frame_added(LIN_FRAME_t *frame)
{
    std::unique_ptr<LIN_FRAME_t> arrived(frame);
    if (!arrived)
        return;
    if (batchRunning("Adding a custom frame to the LIN batch")) {
        prompts().warning(this, QCoreApplication::applicationName(),
                          tr("The LIN batch is running: the custom frame has not been added."));
        return;
    }
    appendFrame(arrived.release());
}

void QtLINWidget::on_toolButton_RemoveSelected_clicked()
{
    if (batchRunning("Removing entries of the LIN batch"))
        return;
    for (int row = model_batch->get_count() - 1; row >= 0; --row) {
        const QStandardItem *cell = model_batch->item(row);
        if (cell && cell->checkState() == Qt::Checked)
            removeBatchRow(row);
    }
}

void QtLINWidget::on_toolButton_ClearBatch_clicked()
{
    if (batchRunning("Clearing the LIN batch"))
        return;
    for (int row = model_batch->get_count() - 1; row >= 0; --row)
        removeBatchRow(row);
}

// Records read from a batch file are the batch's own, which frees them itself.
void QtLINWidget::removeBatchRow(int row)
{
    if (LIN_DELAY_t *delay = model_batch->get_delay(row)) {
        model_batch->remove_delay(row);
        records.release(delay);
    } else {
        LIN_FRAME_t *frame = model_batch->get_frame(row);
        model_batch->remove_item(row);
        records.release(frame);
    }
}

void QtLINWidget::on_toolButton_saveBatch_clicked()
{
    CsvFileDialog::run(this, Prompts::FileRequest::Save, tr("Save LIN batch file"), [this](const QString &path) {
        return model_batch->save_dump(path) ? QString() : tr("Dumping LIN batch content to a file has been failed.");
    });
}

// The file's entries follow those already in the batch; a file that does not
// read whole adds none of them.
void QtLINWidget::on_toolButton_loadBatch_clicked()
{
    if (batchRunning("Loading a LIN batch file"))
        return;
    CsvFileDialog::run(this, Prompts::FileRequest::Open, tr("Select LIN batch file"), [this](const QString &path) {
        return model_batch->load_dump(path) ? QString() : tr("Loading LIN batch content from a file has been failed.");
    });
}

// Releasing Run stops the upload before its next frame. A Run pressed while
// the thread still keeps its closing pause starts the upload after it.
void QtLINWidget::on_toolButton_SendBatch_clicked(bool checked)
{
    if (!checked) {
        thread_batch->set_running(false);
        showBatchState();
        return;
    }
    if ((thread_rx->is_running() || thread_tx->is_running())
        && !prompts().question(this, tr("LIN transmission ongoing"),
                               QStringLiteral("LIN RX/TX transmission is currently ongoing.\n\n"
                                              "Do you really want to start batch send?"))) {
        ui->toolButton_SendBatch->setChecked(false);
        return;
    }
    thread_batch->set_running(true);
    showBatchState();
    if (!thread_batch->isRunning())
        startUpload();
}

// The snapshot is taken once the batch view has given up any open editor.
void QtLINWidget::startUpload()
{
    ICommunication *profile = current_device ? current_device->communication_profile : nullptr;
    if (!profile) {
        thread_batch->set_running(false);
        batch_ended();
        prompts().warning(this, QCoreApplication::applicationName(),
                          tr("No communication profile is bound to the LIN page: the LIN batch cannot be sent."));
        return;
    }
    thread_batch->set_batch_target(LinBatchSnapshot::take(*model_batch, *current_device), profile);
    thread_batch->start(QThread::TimeCriticalPriority);
}

void QtLINWidget::startPendingUpload()
{
    if (thread_batch->is_running() && !thread_batch->isRunning())
        startUpload();
}

bool QtLINWidget::batch_repeats_endlessly() const
{
    return ui->checkBox_Batch_Repeat_endlessly->isChecked();
}

void QtLINWidget::batch_ended()
{
    if (!thread_batch->is_running())
        ui->toolButton_SendBatch->setChecked(false);
    showBatchState();
}

bool QtLINWidget::batchRunning(const char *refused) const
{
    if (!thread_batch->is_running())
        return false;
    qWarning("%s refused: the LIN batch is running", refused);
    return true;
}

void QtLINWidget::showBatchState()
{
    const bool changeable = !thread_batch->is_running();
    const QList<QWidget *> editing{ui->toolButton_batchDelay, ui->toolButton_addCustom, ui->toolButton_RemoveSelected,
                                   ui->toolButton_ClearBatch, ui->toolButton_loadBatch, ui->view_tree_batch};
    for (QWidget *widget : editing)
        widget->setEnabled(changeable);
    enableButtons(rxPane());
    enableButtons(txPane());
}

// Run is released as well; no thread is stopped.
void QtLINWidget::on_checkBox_Batch_Repeat_endlessly_clicked(bool checked)
{
    ui->spinBox_Batch_repeat->setEnabled(!checked);
    ui->toolButton_SendBatch->setChecked(false);
}

void QtLINWidget::on_spinBox_Batch_delay_valueChanged(int delay)
{
    thread_batch->set_delay(delay);
}

void QtLINWidget::batch_run(int &start, int &do_wait_until)
{
    int row = start;
    if (do_wait_until > 0) {
        endPause(row);
        ++row;
    }
    do_wait_until = 0;
    if (!deviceBound("Stepping through the LIN batch"))
        return;
    for (; row < model_batch->get_count(); ++row) {
        if (LIN_DELAY_t *delay = model_batch->get_delay(row)) {
            if (delay->delay <= 0)
                continue;
            start = row;
            do_wait_until = delay->delay;
            delay->delaying = true;
            emit modelBatchDataUpdated(row);
            return;
        }
        if (LIN_FRAME_t *frame = model_batch->get_frame(row))
            stepFrame(row, *frame);
    }
}

void QtLINWidget::endPause(int row)
{
    if (LIN_DELAY_t *delay = model_batch->get_delay(row)) {
        delay->delaying = false;
        emit modelBatchDataUpdated(row);
    }
}

// A frame of another type than RX or TX is skipped.
void QtLINWidget::stepFrame(int row, LIN_FRAME_t &frame)
{
    frame.baudrate = baudrate;
    const bool tx = frame.type == LinFrameTx;
    if (!tx && frame.type != LinFrameRx)
        return;
    sendFrame(frame);
    if (tx)
        emit modelBatchDataUpdated(row);
    stampAndLog(frame, tx ? "TX" : "RX");
}
