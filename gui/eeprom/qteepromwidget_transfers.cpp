// The EEPROM page's transfers: READ, WRITE and WRITE + VERIFY on the global
// thread pool, their progress, their end and the device's warnings.

#include "eeprom/qteepromwidget.h"
#include "ui_qteepromwidget.h"

#include "eeprom/eepromtransferstate.h"
#include "eeprom/model_eeprom_root.h"
#include "interfaces/idevice.h"
#include "services/prompts.h"

#include <QCoreApplication>

void QtEEPROMWidget::connectTransferRunner()
{
    connect(transfer_runner, &EepromTransferRunner::progressChanged, this, &QtEEPROMWidget::onEepromProgressChanged);
    connect(transfer_runner, &EepromTransferRunner::entryFailed, this, &QtEEPROMWidget::onEepromEntryFailed);
    connect(transfer_runner, &EepromTransferRunner::waitTimeElapsed, this, &QtEEPROMWidget::onEepromWaitTimeout);
    connect(transfer_runner, &EepromTransferRunner::finished, this, [this](bool result) {
        transfer_result = result;
        onEepromThreadFinished();
    });
}

void QtEEPROMWidget::on_pushButton_ReadSelected_clicked()
{
    startTransfer({EepromTransferRunner::Request::Read, false, false});
}

void QtEEPROMWidget::pushButton_WriteOnlySelected_triggered()
{
    ui->pushButton_WriteSelected->setDefaultAction(write_action);
    startTransfer({EepromTransferRunner::Request::Write, false, ui->checkBox_AutoReload->isChecked()});
}

void QtEEPROMWidget::pushButton_WriteAndVerifySelected_clicked()
{
    ui->pushButton_WriteSelected->setDefaultAction(write_and_verify_action);
    startTransfer({EepromTransferRunner::Request::Write, true, ui->checkBox_AutoReload->isChecked()});
}

void QtEEPROMWidget::on_pushButton_WriteSelected_clicked()
{
}

// The low-voltage warning is connected as the main window connects it when it
// binds the device, and uniquely: the two connections are one, so one
// emission shows one box. The runner's own low-voltage signal stays unused.
void QtEEPROMWidget::startTransfer(const EepromTransferRunner::Request &request)
{
    if (!current_device || transfer_state->isRunning())
        return;
    ui->view_tree->commitOpenEditor();
    if (current_device->qobject)
        connect(current_device->qobject, SIGNAL(eepromLowVoltage()), this, SLOT(onEepromLowVoltage()),
                Qt::UniqueConnection);
    checkbox_map = eeprom_model->get_checkbox_maps();
    if (!transfer_runner->start(*current_device, *eeprom_model, &checkbox_map, request))
        return;
    transfer_state->begin();
    ui->pushButton_ReadSelected->setEnabled(false);
    ui->pushButton_WriteSelected->setEnabled(false);
    enableRecordCommands(false);
}

void QtEEPROMWidget::onEepromProgressChanged(int min, int max, int cur)
{
    ui->progressBar_EEPROM->setMinimum(min);
    ui->progressBar_EEPROM->setMaximum(max);
    ui->progressBar_EEPROM->setValue(cur);
}

// The tree refreshes its texts through a queued call; the end counts as
// handled only after it, so whoever waits for the end finds the values shown.
void QtEEPROMWidget::onEepromThreadFinished()
{
    if (!transfer_state->isRunning() || transfer_runner->isRunning())
        return;
    ui->pushButton_ReadSelected->setEnabled(true);
    ui->pushButton_WriteSelected->setEnabled(true);
    check_nvm_lock();
    enableRecordCommands(true);
    emit modelEEPROMDataUpdated(-1);
    if (transfer_result)
        ui->view_tree->clearSelection();
    paintTransferResult(transfer_result);
    QMetaObject::invokeMethod(transfer_state, &EepromTransferState::endHandled, Qt::QueuedConnection);
}

// The selection holds one entry per register row, in the order of the tree.
void QtEEPROMWidget::paintTransferResult(bool result)
{
    int entry = 0;
    for (int g = 0; g < eeprom_model->rowCount(); ++g) {
        for (int r = 0; r < eeprom_model->item(g, 0)->rowCount(); ++r, ++entry) {
            const bool failed = !result || (entry < checkbox_map.size() && checkbox_map.at(entry).result);
            paint_row_state(failed ? Failed : Done, g, r);
        }
    }
}

void QtEEPROMWidget::onEepromEntryFailed()
{
    prompts().warning(this, QCoreApplication::applicationName(), QStringLiteral("TM Entry failed."));
}

void QtEEPROMWidget::onEepromWaitTimeout()
{
    prompts().warning(this, QCoreApplication::applicationName(), QStringLiteral("Wait for busy=0 timeout."));
}

void QtEEPROMWidget::onEepromLowVoltage()
{
    prompts().warning(this, QCoreApplication::applicationName(),
                      tr("Programming voltage too low.\n[Condition VBA>30V required.]"));
}

void QtEEPROMWidget::slot_Verification_failed(quint16 address)
{
    prompts().information(this, QStringLiteral("Verification failed"),
                          QStringLiteral("Address 0x%1 was not written properly!")
                              .arg(QString::number(address, 16).toUpper()));
}
