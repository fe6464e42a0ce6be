/*
 * Builds and runs the LIN page: an RX and a TX frame tree, a batch tree in a floating dock, a
 * cyclic transceiver thread for each frame tree and a batch thread. Column templates are filled
 * with template codes and given to the models; read_mapping fills both frame models from a
 * description and hands their frames to records. A check box toggled in any tree reaches
 * enableButtons, which enables a pane's buttons from its checked rows and the threads' state.
 * Value updates reach the TX and batch models through queued signals, and the threads ask for
 * sends the same way.
 */
#include "lin/qtlinwidget.h"
#include "ui_qtlinwidget.h"

#include "eeprom/model_delegate.h"
#include "lin/linbytetemplatesource.h"
#include "lin/linfieldtemplatesource.h"
#include "lin/linframetemplatesource.h"
#include "lin/model_lin_batch.h"
#include "lin/model_lin_root.h"
#include "lin/thread_lin_batch.h"
#include "templates/item_roles.h"

#include <QDomElement>
#include <QMenu>
#include <QStyle>

namespace {

// The template codes of the views' columns.
using FrameCode = LinFrameTemplateSource::Code;
using ByteCode = LinByteTemplateSource::Code;
using FieldCode = LinFieldTemplateSource::Code;

// The root attribute whose text read_mapping emits as the LIN setting label.
const char *const kLinSettingAttribute = "linsetting";

// QString::arg fills %1 with the code in decimal, e.g. filled("{{%1}}", 3) gives "{{3}}"; in "%1x"
// only %1 is replaced and the x stays.
QString filled(const char *format, int code)
{
    return QString::fromLatin1(format).arg(code);
}

// The chained arg calls fill %1, then %2; a percent sign with no digit after it is left as it is.
QString filled(const char *format, int first, int second)
{
    return QString::fromLatin1(format).arg(first).arg(second);
}

QStringList frameTemplates()
{
    // A single template holding the NameCode and IdCode placeholders.
    return {filled("{{%1}}%%% - {0x{%2x}}", FrameCode::NameCode, FrameCode::IdCode)};
}

QStringList byteTemplates()
{
    return {filled("Byte {{%1}}", ByteCode::IndexCode), filled("{0x{%1x}}", ByteCode::ValueCode)};
}

QStringList fieldTemplates()
{
    QStringList templates;
    // One template per code, in the listed order.
    for (int code : {FieldCode::NameCode, FieldCode::DecodedCode, FieldCode::CountCode, FieldCode::MinCode,
                     FieldCode::MaxCode})
        templates << filled("{{%1}}", code);
    return templates;
}

// The eight data bytes in one column; "-" for a byte not yet received.
QString batchDataTemplate()
{
    QStringList parts;
    // One bracketed part per code from FirstDataCode through LastDataCode, both included, joined
    // after filling, so no arg call sees the joiner.
    for (int code = FrameCode::FirstDataCode; code <= FrameCode::LastDataCode; ++code)
        parts << filled("[{?0x{%1x}}]", code);
    return parts.join(QStringLiteral("%%%"));
}

} // namespace

QtLINWidget::QtLINWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_QtLINWidget)
{
    // Must come first: every later step reaches its widgets through ui.
    ui->setupUi(this);
    // The docks start hidden until showBatch or showHoneypots; the honeypot button is never shown
    // here.
    ui->dockWidget_Batch->hide();
    ui->dockWidget_honeypots->hide();
    ui->pushButton_honeypots->hide();

    ui->toolButton_selectLogfile->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui->toolButton_saveBatch->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui->toolButton_loadBatch->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    ui->toolButton_ClearBatch->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    ui->toolButton_RemoveSelected->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    ui->toolButton_SendBatch->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));

    // The first action of each list becomes its button's default action.
    rx_once = menuAction(tr("Send once"), &QtLINWidget::send_rx_frames_once);
    rx_cyclic = menuAction(tr("Send cyclic"), &QtLINWidget::send_rx_frames_recurrent);
    rx_sleep = menuAction(tr("Send SLEEP"), &QtLINWidget::send_sleep_frame);
    buildSendMenu(ui->toolButton_RXSend, {rx_once, rx_cyclic, rx_sleep});
    tx_once = menuAction(tr("Send once"), &QtLINWidget::send_tx_frames_once);
    tx_cyclic = menuAction(tr("Send cyclic"), &QtLINWidget::send_tx_frames_recurrent);
    buildSendMenu(ui->toolButton_TXSend, {tx_once, tx_cyclic});

    // The threads come before the panes are built, since rxPane() and txPane() carry thread_rx and
    // thread_tx; every pane button starts disabled until enableButtons finds a checked frame.
    buildThreads();
    for (QWidget *button : rxPane().buttons + txPane().buttons)
        button->setEnabled(false);
    buildFrameModels();
    buildBatchModel();
}

// The threads end before anything they reach goes: the models, then the
// records behind them.
QtLINWidget::~QtLINWidget()
{
    thread_rx->finish();
    delete thread_rx;
    thread_tx->finish();
    delete thread_tx;
    // Finished before the models are deleted, like the two transceiver threads.
    thread_batch->finish();
    delete model_rx;
    delete model_tx;
    delete model_batch;
    delete ui;
    frame_log.close();
    // Cleared after the models, whose frames read_mapping handed over to records.
    records.clear();
}

// The action is owned by the widget, and its triggered signal calls `slot` on it.
QAction *QtLINWidget::menuAction(const QString &text, void (QtLINWidget::*slot)())
{
    auto *action = new QAction(text, this);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void QtLINWidget::buildSendMenu(QToolButton *button, const QList<QAction *> &actions)
{
    button->setMenu(new QMenu(button));
    // A click on the button's face runs the default action; its arrow opens the menu with every
    // action.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->menu()->addActions(actions);
    button->setDefaultAction(actions.first());
}

// QToolButton::setDefaultAction takes the action's enabled state over; restoring the saved one
// keeps what enableButtons decided, e.g. a disabled button stays disabled when an enabled action
// becomes its default.
void QtLINWidget::chooseDefault(QToolButton *button, QAction *action)
{
    const bool enabled = button->isEnabled();
    button->setDefaultAction(action);
    button->setEnabled(enabled);
}

// The batch thread's closing pause is one millisecond longer than its box says.
void QtLINWidget::buildThreads()
{
    // Each transceiver starts with the delay its spin box shows.
    thread_rx = new thread_lin_transceiver(thread_lin_transceiver::CyclicRx, this);
    thread_rx->setObjectName(QStringLiteral("thread_rx"));
    thread_rx->set_delay(ui->spinBox_RXDelay->value());
    // Queued, so send_selected_rx_frames runs in the widget's thread, not in the one that emits.
    connect(thread_rx, &thread_lin_transceiver::send_rx_frames_selected_in_gui, this,
            &QtLINWidget::send_selected_rx_frames, Qt::QueuedConnection);
    thread_tx = new thread_lin_transceiver(thread_lin_transceiver::CyclicTx, this);
    thread_tx->setObjectName(QStringLiteral("thread_tx"));
    thread_tx->set_delay(ui->spinBox_TXDelay->value());
    connect(thread_tx, &thread_lin_transceiver::send_tx_frames_selected_in_gui, this,
            &QtLINWidget::send_selected_tx_frames, Qt::QueuedConnection);
    thread_batch = new thread_lin_batch(this, bus);
    thread_batch->setObjectName(QStringLiteral("thread_batch"));
    thread_batch->set_delay(ui->spinBox_Batch_delay->value() + 1);
    // QThread::finished is emitted from the ending thread, so this auto connection queues
    // startPendingUpload onto the widget's thread.
    connect(thread_batch, &QThread::finished, this, &QtLINWidget::startPendingUpload);
}

void QtLINWidget::buildFrameModels()
{
    // The RX model gets two columns, the TX model five; both get the same templates and differ in
    // the frame type.
    model_rx = new model_lin_root({tr("Field"), tr("Value")}, frameTemplates(), byteTemplates(),
                                  fieldTemplates(), LinFrameRx, this);
    model_tx = new model_lin_root({tr("Field"), tr("Value"), tr("Flags"), tr("Min"), tr("Max")},
                                  frameTemplates(), byteTemplates(), fieldTemplates(), LinFrameTx, this);
    ui->view_tree_linrx->setModel(model_rx);
    ui->view_tree_lintx->setModel(model_tx);

    // The string form lets a signal without arguments call setSpanSlot with its default root
    // index, which a member-pointer connection to a one-argument slot does not.
    connect(model_rx, SIGNAL(readDOMFinished()), ui->view_tree_linrx, SLOT(setSpanSlot()));
    connect(model_tx, SIGNAL(readDOMFinished()), ui->view_tree_lintx, SLOT(setSpanSlot()));
    // A toggle in one frame tree recomputes only its own pane's buttons.
    connect(ui->view_tree_linrx, &view_lin::checkboxFrameToggled, this, &QtLINWidget::view_rx_selection_changed);
    connect(ui->view_tree_lintx, &view_lin::checkboxFrameToggled, this, &QtLINWidget::view_tx_selection_changed);
    // Only RX values are chosen by the user; TX values come from the chip.
    connect(qobject_cast<model_delegate *>(ui->view_tree_linrx->itemDelegate()), &model_delegate::fieldDataUpdated,
            model_rx, &model_lin_root::update_model);
    // Queued, so update_items runs later from the event loop, also when the signal comes from
    // another thread.
    connect(this, &QtLINWidget::modelTXDataUpdated, model_tx, &model_lin_root::update_items, Qt::QueuedConnection);
}

void QtLINWidget::buildBatchModel()
{
    const QStringList headers{QStringLiteral("Type"), QStringLiteral("Synch"), QStringLiteral("ID"),
                              QStringLiteral("Data"), QStringLiteral("Status")};
    // One template per header column, in header order.
    const QStringList frameColumns{filled("{{%1}}", FrameCode::DirectionCode),
                                   filled("0x{{%1x}}", FrameCode::SynchCode), filled("0x{{%1x}}", FrameCode::IdCode),
                                   batchDataTemplate(), filled("{{%1}}", FrameCode::StatusCode)};
    model_batch = new model_lin_batch(headers, frameColumns,
                                      {filled("Byte {{%1}}%%% - {0x{%2x}}", ByteCode::IndexCode, ByteCode::ValueCode)},
                                      {filled("{{%1}}:%%% {{%2}}", FieldCode::NameCode, FieldCode::DecodedCode)});
    view_batch *view = ui->view_tree_batch;
    view->setModel(model_batch);

    // setSpanSlot first, then setAutomaticColumnWidths; both follow readFinished in connection
    // order.
    connect(model_batch, SIGNAL(readFinished()), view, SLOT(setSpanSlot()));
    connect(model_batch, &model_lin_batch::readFinished, view, &view_batch::setAutomaticColumnWidths);
    // A toggle in the batch tree recomputes the buttons of both frame panes.
    connect(view, &view_batch::checkboxFrameToggled, this, &QtLINWidget::view_rx_selection_changed);
    connect(view, &view_batch::checkboxFrameToggled, this, &QtLINWidget::view_tx_selection_changed);
    connect(qobject_cast<model_delegate *>(view->itemDelegate()), &model_delegate::fieldDataUpdated,
            model_batch, &model_lin_batch::update_model);
    connect(this, &QtLINWidget::modelBatchDataUpdated, model_batch, &model_lin_batch::update_items,
            Qt::QueuedConnection);
}

QtLINWidget::Pane QtLINWidget::rxPane() const
{
    // Assembled anew on each call from the current members: model, send button, the buttons set
    // together, batch button, thread, cyclic action and label.
    return {model_rx, ui->toolButton_RXSend,
            {ui->toolButton_RXSend, ui->pushButton_RXClear, ui->pushButton_RxToBatch},
            ui->pushButton_RxToBatch, thread_rx, rx_cyclic, "RX"};
}

QtLINWidget::Pane QtLINWidget::txPane() const
{
    return {model_tx, ui->toolButton_TXSend,
            {ui->toolButton_TXSend, ui->pushButton_TXClear, ui->pushButton_TxToBatch},
            ui->pushButton_TxToBatch, thread_tx, tx_cyclic, "TX"};
}

void QtLINWidget::set_device(IDevice *device)
{
    // Only stores the pointer.
    current_device = device;
}

IDevice *QtLINWidget::get_device() const
{
    return current_device;
}

void QtLINWidget::receive_baudrate(quint32 baudrate_)
{
    baudrate = baudrate_;
}

// The description's frames and fields stay with the page: the models never free them.
bool QtLINWidget::read_mapping(QDomElement &root)
{
    // A root without the attribute gives the label "unknown".
    const QString attribute = QString::fromLatin1(kLinSettingAttribute);
    emit sig_set_label_linsetting(root.hasAttribute(attribute) ? root.attribute(attribute)
                                                               : QStringLiteral("unknown"));
    // RX frames are read and handed to records before TX frames.
    model_rx->readDOM(root, LinFrameRx);
    records.adoptFrames(*model_rx);
    model_tx->readDOM(root, LinFrameTx);
    records.adoptFrames(*model_tx);
    // Always true.
    return true;
}

void QtLINWidget::view_rx_selection_changed(int type)
{
    // Only frame rows change the buttons; other row kinds leave them as they are.
    if (type == FrameItem)
        enableButtons(rxPane());
}

void QtLINWidget::view_tx_selection_changed(int type)
{
    if (type == FrameItem)
        enableButtons(txPane());
}

// The send button stays available while it has cyclic sending to stop; no
// frame goes into a running batch.
void QtLINWidget::enableButtons(const Pane &pane)
{
    bool anyChecked = false;
    // Stops at the first checked row: with row 0 unchecked and row 1 checked the loop ends after
    // row 1.
    for (int row = 0; row < pane.model->rowCount() && !anyChecked; ++row)
        anyChecked = isChecked(*pane.model, row);
    // All pane buttons follow anyChecked first; the two lines after override the send and batch
    // buttons, so this order matters.
    for (QWidget *button : pane.buttons)
        button->setEnabled(anyChecked);
    // With no frame checked but cyclic sending running, the send button stays enabled.
    pane.send->setEnabled(anyChecked || pane.thread->is_running());
    pane.toBatch->setEnabled(anyChecked && !thread_batch->is_running());
}

bool QtLINWidget::isChecked(const model_lin_root &model, int row)
{
    // Column 0 of a top-level row; a missing item counts as unchecked.
    const QStandardItem *frameCell = model.item(row);
    return frameCell && frameCell->checkState() == Qt::Checked;
}

void QtLINWidget::on_pushButton_RXClear_clicked()
{
    model_rx->reset_values();
}

void QtLINWidget::on_pushButton_TXClear_clicked()
{
    model_tx->reset_values();
    // The TX clear also zeroes the error counter and shows 0 in its label.
    tx_error_count = 0;
    ui->label_TXerror->setText(QString::number(tx_error_count));
}

void QtLINWidget::showBatch()
{
    // Only a dock shown from hidden is made floating; a dock already shown stays where it is.
    if (ui->dockWidget_Batch->isHidden()) {
        ui->dockWidget_Batch->show();
        ui->dockWidget_Batch->setFloating(true);
    }
    // Column widths are set again on every call.
    ui->view_tree_batch->setAutomaticColumnWidths();
}

void QtLINWidget::hideBatch()
{
    ui->dockWidget_Batch->hide();
}

void QtLINWidget::showHoneypots()
{
    ui->dockWidget_honeypots->show();
}

void QtLINWidget::hideHoneypots()
{
    ui->dockWidget_honeypots->hide();
}

void QtLINWidget::on_pushButton_honeypots_clicked()
{
    showHoneypots();
}

// The honey pots store nothing yet.
void QtLINWidget::on_pushButton_honeypot1_clicked()
{
}

void QtLINWidget::on_modelBatchDataUpdated(int pos_frame)
{
    // Re-emitted as the widget's signal, which buildBatchModel queues on to model_batch's
    // update_items.
    emit modelBatchDataUpdated(pos_frame);
}

// Run's checked state says what to do; a plain click has nothing to add.
void QtLINWidget::on_toolButton_SendBatch_clicked()
{
}
