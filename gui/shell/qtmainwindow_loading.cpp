// The main window's device binding and loading: Auto-Load and Manual Load,
// the profile and channel choice, the device's errors, the interruption box
// and the completion that hands the device to the EEPROM page.

#include "shell/qtmainwindow.h"
#include "ui_qtmainwindow.h"

#include "dialogs/qtprofilesetting.h"
#include "eeprom/eepromtransferstate.h"
#include "eeprom/qteepromwidget.h"
#include "host/pluginmanager.h"
#include "host/session/devicebinding.h"
#include "interfaces/idevice.h"
#include "services/prompts.h"
#include "shell/deviceselector.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtConcurrent>

#include <optional>

namespace {

// The label the user picks from `labels`, sorted by code unit; nothing when
// the dialog was cancelled or the pick is empty.
std::optional<QString> askForLabel(QWidget *parent, const QString &title, const QString &prompt,
                                   QStringList labels)
{
    labels.sort(Qt::CaseSensitive);
    const std::optional<QString> chosen = prompts().chooseItem(parent, {title, prompt, labels, 0, false});
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace

void QtMainWindow::connectLoadingSignals()
{
    connect(this, &QtMainWindow::sig_progress_Preloading_start, this, &QtMainWindow::set_loading_spinner);
    connect(this, &QtMainWindow::sig_progress_Preloading_finished, this, &QtMainWindow::reset_loading_spinner);
    connect(this, &QtMainWindow::sig_PluginLoad_failed, this, &QtMainWindow::show_autoload_error);
    const EepromTransferState &transfers = eeprom_page->transferState();
    connect(&transfers, &EepromTransferState::started, this, [this] { enableManualLoading(false); });
    connect(&transfers, &EepromTransferState::handled, this, [this] { enableManualLoading(true); });
}

void QtMainWindow::pushButton_Load_Auto()
{
    if (eeprom_page->transferState().isRunning())
        return;
    makeDefaultLoadAction(tr("Auto Re-&Load"), &QtMainWindow::pushButton_Load_Auto);
    if (!init_device_plugin())
        return;
    IDevice *device = bound_device;
    const auto step = static_cast<int8_t>(selectedEntry(DeviceSelector::DesignStepRole).toInt());
    automatic_load = QtConcurrent::run([device, step] { device->load_automatically(step); });
}

void QtMainWindow::pushButton_Load_Man()
{
    if (eeprom_page->transferState().isRunning())
        return;
    makeDefaultLoadAction(tr("Manual Re-&Load"), &QtMainWindow::pushButton_Load_Man);
    if (!init_device_plugin())
        return;
    if (bound_device->communication_profile) {
        openManualLoading();
        return;
    }
    prompts().information(this, QCoreApplication::applicationName(),
                          tr("You have chosen to manually load the device, but no communication profile is "
                             "available.\nLoading will be interrupted."));
    emit sig_progress_Preloading_finished();
}

// One action per text: loading again reuses it rather than adding another.
void QtMainWindow::makeDefaultLoadAction(const QString &text, void (QtMainWindow::*load)())
{
    QAction *&action = reload_actions[text];
    if (!action) {
        action = new QAction(text, this);
        connect(action, &QAction::triggered, this, load);
    }
    ui->pushButton_Load->setDefaultAction(action);
}

QVariant QtMainWindow::selectedEntry(int role) const
{
    return ui->comboBox_Plugins->currentData(role);
}

// A failure the device signals while its channel opens shows the
// interruption box at once, from inside this binding; a retry chosen there
// binds anew with a binding of its own, and this one then just returns false.
bool QtMainWindow::init_device_plugin()
{
    IDevice *device = PluginManager::instance()->get_device(selectedEntry(DeviceSelector::DeviceFileRole).toString());
    if (!device)
        return false;
    automatic_load.waitForFinished();
    bound_device = device;
    DeviceBinding binding(*device, options);
    connectDevice(*device);
    // Until the next completion: the page's image must not reach a chip that
    // another device failed to load.
    ui->tabWidget->setEnabled(false);
    emit sig_progress_Preloading_start();
    if (!choose_comm_profile(binding, QString())) {
        emit sig_progress_Preloading_finished();
        return false;
    }
    return choose_comm_channel(binding, QString());
}

// Unique connections: binding a device again adds none, so one emission
// still shows one box.
void QtMainWindow::connectDevice(const IDevice &device)
{
    QObject *plugin = device.qobject;
    if (!plugin)
        return;
    connect(plugin, SIGNAL(sendError(QString)), this, SLOT(show_plugin_error(QString)), Qt::UniqueConnection);
    connect(plugin, SIGNAL(sig_progress_Preloading_start()), this, SLOT(set_loading_spinner()),
            Qt::UniqueConnection);
    connect(plugin, SIGNAL(sig_progress_Preloading_finished()), this, SLOT(reset_loading_spinner()),
            Qt::UniqueConnection);
    connect(plugin, SIGNAL(sig_PluginLoad_failed()), this, SLOT(show_autoload_error()), Qt::UniqueConnection);
    connect(plugin, SIGNAL(sig_PluginLoad_finished()), this, SLOT(complete_autoload()), Qt::UniqueConnection);
    connect(plugin, SIGNAL(eepromLowVoltage()), eeprom_page, SLOT(onEepromLowVoltage()), Qt::UniqueConnection);
}

bool QtMainWindow::choose_comm_profile(DeviceBinding &binding, const QString &name)
{
    switch (binding.chooseProfile(name)) {
    case DeviceBinding::Choice::Made:
        return true;
    case DeviceBinding::Choice::Ambiguous:
        if (const std::optional<QString> chosen =
                askForLabel(this, tr("Ambiguous communication profiles"),
                            tr("Ambiguous profiles for communication interface exists. Please choose the desired "
                               "profile:"),
                            binding.labels()))
            return binding.chooseProfile(*chosen) == DeviceBinding::Choice::Made;
        break;
    case DeviceBinding::Choice::Failed:
        break;
    }
    prompts().critical(this, QStringLiteral("Communication profile"),
                       tr("A communication profile is required!\nDevice loading will be interrupted."));
    return false;
}

// A failed opening has been reported and signalled by the device. An adapter
// that was listed but has gone when it is opened is handled like a cancelled
// choice: the device reports nothing then.
bool QtMainWindow::choose_comm_channel(DeviceBinding &binding, const QString &name)
{
    switch (binding.openChannel(name)) {
    case DeviceBinding::Choice::Made:
        return true;
    case DeviceBinding::Choice::Failed:
        return false;
    case DeviceBinding::Choice::Ambiguous:
        break;
    }
    if (const std::optional<QString> chosen =
            askForLabel(this, tr("Multiple communication channels"),
                        tr("Multiple channels for current communication profile are available. Please choose the "
                           "desired channel:"),
                        binding.labels())) {
        switch (binding.openChannel(*chosen)) {
        case DeviceBinding::Choice::Made:
            ui->label_Status->setText(tr("Interface %1 opened.").arg(*chosen));
            ui->comboBox_Plugins->setEnabled(true);
            ui->pushButton_Load->setEnabled(true);
            return true;
        case DeviceBinding::Choice::Failed:
            return false;
        case DeviceBinding::Choice::Ambiguous:
            break;
        }
    }
    prompts().critical(this, QStringLiteral("Communication channel"),
                       tr("A communication channel is required!\nDevice initialization has been interrupted."));
    emit sig_progress_Preloading_finished();
    return false;
}

void QtMainWindow::openManualLoading()
{
    // A child of the window, so that its window modality really blocks the
    // window; being a window of its own, it stays usable while the window is
    // disabled behind the busy indicator.
    auto *dialog = new QtProfileSetting(bound_device, selectedEntry(DeviceSelector::DeviceFileRole).toString(),
                                        static_cast<quint8>(selectedEntry(DeviceSelector::DesignStepRole).toInt()),
                                        this);
    connect(dialog, &QDialog::rejected, this, &QtMainWindow::sig_progress_Preloading_finished);
    manual_loading_dialogs.removeAll(QPointer<QDialog>());
    manual_loading_dialogs.append(dialog);
    dialog->setEnabled(!eeprom_page->transferState().isRunning());
    dialog->open();
}

void QtMainWindow::enableManualLoading(bool enabled)
{
    for (const QPointer<QDialog> &dialog : qAsConst(manual_loading_dialogs)) {
        if (dialog)
            dialog->setEnabled(enabled);
    }
}

void QtMainWindow::show_plugin_error(const QString &errorStr)
{
    prompts().critical(this, tr("Plugin error"), errorStr);
}

// A failure of the device's reload after a write waits for the page.
void QtMainWindow::show_autoload_error()
{
    if (bound_device)
        eeprom_page->transferState().whenIdle([this] { interruptLoading(); });
}

void QtMainWindow::interruptLoading()
{
    emit sig_progress_Preloading_finished();
    ui->label_Status->setText(
        tr("Comm channel opened, but device %1 not applied.").arg(ui->comboBox_Plugins->currentText()));
    switch (askAfterInterruption()) {
    case AfterInterruption::TryAgain:
        pushButton_Load_Auto();
        break;
    case AfterInterruption::Skip:
        skipAutoLoad();
        break;
    case AfterInterruption::Close:
        break;
    }
}

// Skipping makes sense while a channel is open, or when there is no profile to say so.
QtMainWindow::AfterInterruption QtMainWindow::askAfterInterruption()
{
    QMessageBox box(this);
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(tr("Auto-Load interruption"));
    box.setText(tr("There was an interruption during Auto-Load procedure.\nRead the details for various hints."));
    box.setDetailedText(tr("Restart software, apply %1 device and connect supported board before trying again!\n"
                           "Be aware of keeping PH input to ground level and VBA to supply level.\n"
                           "Also consider the high frequent LED blinking during Auto-Load.\n"
                           "Restart the computer, if error persists.")
                            .arg(bound_device->device_name));
    QPushButton *tryAgain = box.addButton(tr("Try Auto-Load again"), QMessageBox::AcceptRole);
    box.addButton(tr("Close"), QMessageBox::RejectRole);
    QPushButton *skip = nullptr;
    const ICommunication *profile = bound_device->communication_profile;
    if (!profile || profile->loaded) {
        skip = box.addButton(tr("Skip Auto-Load"), QMessageBox::AcceptRole);
        box.setInformativeText(tr("Let the software try to connect once more, or skip and set profile manually."));
    } else {
        box.setInformativeText(tr("Let the software try to connect once more."));
    }
    box.setDefaultButton(tryAgain);
    box.exec();
    if (box.clickedButton() == tryAgain)
        return AfterInterruption::TryAgain;
    if (skip && box.clickedButton() == skip)
        return AfterInterruption::Skip;
    return AfterInterruption::Close;
}

void QtMainWindow::skipAutoLoad()
{
    if (bound_device->communication_profile) {
        openManualLoading();
        return;
    }
    prompts().information(this, tr("Skip Auto-Load"),
                          tr("You have chosen to skip Auto-Load, but no communication profile is available.\n"
                             "Loading will be interrupted."));
}

// The device that signalled, which may no longer be the one bound; a reload
// after a write waits until the page has handled the write's end.
void QtMainWindow::complete_autoload()
{
    IDevice *device = qobject_cast<IDevice *>(sender());
    if (!device)
        device = bound_device;
    if (device)
        eeprom_page->transferState().whenIdle([this, device] { completeLoadOf(device); });
}

void QtMainWindow::completeLoadOf(IDevice *device)
{
    eeprom_page->set_device(device);
    const bool described = eeprom_page->apply_mapping(device->read_EEPROM_mapping());
    emit sig_progress_Preloading_finished();
    if (!described)
        show_plugin_error(tr("No EEPROM description of %1 could be read.\nThe EEPROM page stays empty.")
                              .arg(device->longname));
    const ICommunication *profile = device->communication_profile;
    const QString profileName = profile ? QString::fromStdString(profile->longname) : QString();
    ui->label_Status->setText(tr("%1 established.\n%2 initialized.").arg(profileName, device->longname));
    ui->tabWidget->setEnabled(true);
    ui->label_zelttype->setText(device->longname);
}
