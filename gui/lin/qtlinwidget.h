#ifndef QTLINWIDGET_H
#define QTLINWIDGET_H

#include "interfaces/lin_frame.h"
#include "lin/linbusaccess.h"
#include "lin/linframelog.h"
#include "lin/linrecordstore.h"

#include <QList>
#include <QWidget>

#include <functional>

class IDevice;
class QAction;
class QDomElement;
class QToolButton;
class Ui_QtLINWidget;
class model_lin_batch;
class model_lin_root;
class thread_lin_batch;
class thread_lin_transceiver;

// The byte type the page's batch signal names.
using BYTE = unsigned char;

// The LIN page: a device's RX frames (whose data the PC publishes) and TX
// frames (which the chip answers) as trees of bytes and fields; sends the
// checked frames of a pane once or cyclically through the bound device, sends
// the LIN sleep frame, logs every frame it sends to a CSV file, and keeps a
// batch of frames and delays in a dock. No window of the program hosts it:
// whoever does hands it a device (set_device), the device's LIN frame
// description (read_mapping) and the bit rate (receive_baudrate).
//
// The page owns the frame and field records it reads and frees them when it
// is destroyed, after its threads have ended and its models are gone.
class QtLINWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QtLINWidget(QWidget *parent = nullptr);
    ~QtLINWidget() override;

    // The device (not owned) the page sends through from now on.
    void set_device(IDevice *device);
    IDevice *get_device() const;

    // Appends the frame, as it is, to the LIN frame log while logging is on
    // (true without doing anything while it is off). False when the frame was
    // not logged, or the log could not continue in a new file (logging is
    // then off, and a warning follows once the caller has returned).
    bool logFrame(LIN_FRAME_t *frame);

    // For the batch threads, on the page's thread: whether the batch plays
    // until Run is released, and that a batch run has ended (Run is released
    // unless it was pressed again meanwhile; the batch can be changed again).
    bool batch_repeats_endlessly() const;
    void batch_ended();

signals:
    void sig_batch_add_linframes(bool isRx, BYTE synch, BYTE id, QList<BYTE> *frame_data, BYTE checksum);
    void sig_set_label_zelttype(QString text);
    // The LIN setting of the description read last ("unknown" when it names none).
    void sig_set_label_linsetting(QString text);
    // The TX frame of row pos_frame has taken an answer; refreshes its rows, queued.
    void modelTXDataUpdated(int pos_frame = -1);
    // The batch row pos_frame has changed; refreshes its rows, queued.
    void modelBatchDataUpdated(int pos_frame = -1);

public slots:
    void send_rx_frames_once();
    void send_tx_frames_once();
    // Starts cyclic sending, or stops it when it runs.
    void send_rx_frames_recurrent();
    void send_tx_frames_recurrent();
    void send_sleep_frame();
    // One step through the batch from row `start`: sends its frames through
    // the device until it meets a pause, which it leaves to the caller to
    // wait out (`do_wait_until` ms; `start` is then the pause's row), or the
    // end (`do_wait_until` 0). Called again after the wait with
    // `do_wait_until` still set, it goes on behind the pause. A pause of
    // 0 ms is no wait.
    void batch_run(int &start, int &do_wait_until);
    // One pass over the pane's checked frames.
    void send_selected_rx_frames();
    void send_selected_tx_frames();
    void on_toolButton_SendBatch_clicked();
    void receive_baudrate(quint32 baudrate_);
    bool read_mapping(QDomElement &root);
    void hideBatch();
    void showBatch();
    void hideHoneypots();
    void showHoneypots();
    // Emits modelBatchDataUpdated; the batch threads call it from theirs.
    void on_modelBatchDataUpdated(int pos_frame = -1);

private slots:
    void on_toolButton_batchDelay_clicked();
    void on_pushButton_RXClear_clicked();
    void on_pushButton_TXClear_clicked();
    void on_toolButton_selectLogfile_clicked();
    void on_pushButton_RxToBatch_clicked();
    void on_pushButton_TxToBatch_clicked();
    void on_toolButton_ClearBatch_clicked();
    void on_toolButton_RemoveSelected_clicked();
    void on_toolButton_saveBatch_clicked();
    void on_toolButton_loadBatch_clicked();
    void on_toolButton_addCustom_clicked();
    void on_toolButton_SendBatch_clicked(bool checked);
    void on_checkBox_Batch_Repeat_endlessly_clicked(bool checked);
    void on_spinBox_Batch_delay_valueChanged(int);
    void on_pushButton_honeypots_clicked();
    void on_pushButton_honeypot1_clicked();
    // A frame row's check box may have changed: the pane's buttons follow.
    void view_rx_selection_changed(int type);
    void view_tx_selection_changed(int type);
    void on_spinBox_RXDelay_valueChanged(int);
    void on_spinBox_TXDelay_valueChanged(int);
    // Takes the frame (and frees it when the batch runs and cannot take it).
    void custom_frame_added(LIN_FRAME_t *frame);

private:
    // One pane: its frames, its buttons, its cyclic thread.
    struct Pane {
        model_lin_root *model;
        QToolButton *send;
        QList<QWidget *> buttons;      // send, clear, batch
        QWidget *toBatch;
        thread_lin_transceiver *thread;
        QAction *cyclic;
        const char *direction;         // "RX" or "TX", as the log names it
    };
    using SendFrame = std::function<void(int row, LIN_FRAME_t &frame)>;

    void buildSendMenu(QToolButton *button, const QList<QAction *> &actions);
    QAction *menuAction(const QString &text, void (QtLINWidget::*slot)());
    // The button repeats `action` from now on; it stays enabled or disabled.
    static void chooseDefault(QToolButton *button, QAction *action);
    void buildThreads();
    void buildFrameModels();
    void buildBatchModel();
    Pane rxPane() const;
    Pane txPane() const;
    static bool isChecked(const model_lin_root &model, int row);
    void enableButtons(const Pane &pane);
    void toggleCyclic(const Pane &pane, const QString &question);
    void stopCyclic(const Pane &pane);
    // Stamps, logs and sends every checked frame of the pane, reading the row
    // count again at each step.
    void sendCheckedFrames(const Pane &pane, const SendFrame &send);
    // Sends an RX frame (the master sends the data) or a TX frame (the chip
    // answers) through the bound device; a failure is logged and returned.
    bool sendFrame(LIN_FRAME_t &frame);
    bool deviceBound(const char *refused) const;
    void warnLater(const QString &text);
    void stampAndLog(LIN_FRAME_t &frame, const char *direction);

    // The batch (qtlinwidget_batch.cpp).
    // True, with the refusal in the log, while a run keeps the batch as it is.
    bool batchRunning(const char *refused) const;
    // What can change the batch is available exactly while no run keeps it.
    void showBatchState();
    void copyCheckedFrames(const model_lin_root &model);
    void appendFrame(LIN_FRAME_t *frame);
    // Removes the row and frees its record when the page made it.
    void removeBatchRow(int row);
    void startUpload();
    void startPendingUpload();
    void stepFrame(int row, LIN_FRAME_t &frame);
    void endPause(int row);

    Ui_QtLINWidget *ui;
    model_lin_root *model_rx = nullptr;
    model_lin_root *model_tx = nullptr;
    model_lin_batch *model_batch = nullptr;
    LinFrameLog frame_log;
    IDevice *current_device = nullptr;
    thread_lin_transceiver *thread_rx = nullptr;
    thread_lin_transceiver *thread_tx = nullptr;
    thread_lin_batch *thread_batch = nullptr;
    int tx_error_count = 0;
    quint32 baudrate = 19200;           // bits per second, until the host says otherwise
    LinBusAccess bus;
    LinRecordStore records;             // freed last, once nothing uses them
    QAction *rx_once = nullptr;
    QAction *rx_cyclic = nullptr;
    QAction *rx_sleep = nullptr;
    QAction *tx_once = nullptr;
    QAction *tx_cyclic = nullptr;
};

#endif // QTLINWIDGET_H
