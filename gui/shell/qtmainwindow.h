#ifndef QTMAINWINDOW_H
#define QTMAINWINDOW_H

#include <QFuture>
#include <QList>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

class DeviceBinding;
class IDevice;
class QDialog;
class QtEEPROMWidget;
class QtSettingsDialog;
class QtTestInterfaceWidget;
struct StartOptions;

namespace Ui {
class QtMainWindow;
}

// The program's only top-level window: the device selector with its Load
// button, the status row (baud rate, loaded device, LIN configuration,
// connection status, busy indicator), the page tabs and the menus.
//
// Its constructor builds the pages and the settings dialog and only then
// initialises the plug-in manager and fills the device selector. Closing it
// stores its geometry. Its destructor unloads every plug-in, so a process
// has one main window.
//
// Load binds the selected device (profile, then channel, asking the user only
// when the device cannot choose) and loads it automatically on the global
// thread pool or by hand; the window is disabled behind a busy indicator
// until the device reports the outcome. Nothing of this runs while the EEPROM
// page has a transfer under way: Load does nothing then, and an outcome the
// device reports meanwhile (its reload after a write) is acted on once the
// page has handled the transfer's end.
class QtMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The options stay the caller's and outlive the window.
    explicit QtMainWindow(StartOptions *options, QWidget *parent = nullptr);
    // Lets background work on the global thread pool end, then unloads every plug-in.
    ~QtMainWindow() override;

signals:
    // Every baud rate the window shows; nothing in the program receives it.
    void sig_send_baudrate(quint32 baudrate);
    // Binding starts: the busy indicator runs.
    void sig_progress_Preloading_start();
    // Loading ended or failed: the indicator stops.
    void sig_progress_Preloading_finished();
    // Shows the interruption box; the window itself never emits it.
    void sig_PluginLoad_failed();

public slots:
    // Shows "<rate> bps" and passes the rate on.
    void receive_baudrate(quint32 baudrate);
    void set_label_linsetting(const QString &text);
    void set_label_zelttype(const QString &text);
    // Busy indicator: disables the whole window, menus included, behind a
    // spinning animation, and enables it again.
    void set_loading_spinner();
    void reset_loading_spinner();
    // The text of the device's sendError in a "Plugin error" box.
    void show_plugin_error(const QString &errorStr);
    // The bound device could not be loaded: the "Auto-Load interruption" box.
    void show_autoload_error();
    // The device that signalled its load goes to the EEPROM page.
    void complete_autoload();

protected:
    void closeEvent(QCloseEvent *event) override;

protected slots:
    // The button's default action runs on a click; this slot has nothing to add.
    void on_pushButton_Load_clicked();
    void on_actionSet_up_dialog_triggered();
    void on_actionAbout_triggered();
    void on_actionTerms_triggered();
    void on_actionSave_Debug_Log_triggered();
    void on_actionReset_settings_triggered();
    void on_actionReport_issues_triggered();

private slots:
    void pushButton_Load_Auto();
    void pushButton_Load_Man();

private:
    // The window's own loading signals and the page's transfer state.
    void connectLoadingSignals();
    // Binds the selected device and opens a channel; true when loading may go on.
    bool init_device_plugin();
    bool choose_comm_profile(DeviceBinding &binding, const QString &name);
    bool choose_comm_channel(DeviceBinding &binding, const QString &name);
    void connectDevice(const IDevice &device);
    // A new default action of the Load button, so that a click repeats the last kind of load.
    void makeDefaultLoadAction(const QString &text, void (QtMainWindow::*load)());
    QVariant selectedEntry(int role) const;
    void openManualLoading();
    void completeLoadOf(IDevice *device);
    void interruptLoading();
    enum class AfterInterruption { TryAgain, Skip, Close };
    AfterInterruption askAfterInterruption();
    void skipAutoLoad();
    // Manual loading dialogs still open take no OK while a transfer runs.
    void enableManualLoading(bool enabled);

    QString titleFor(const StartOptions &options) const;
    void setUpLoadButton();
    void restoreStoredGeometry();
    void fillDeviceSelector();
    void stopSpinner();

    IDevice *bound_device = nullptr;
    QtTestInterfaceWidget *testinterface_page = nullptr;
    QtEEPROMWidget *eeprom_page = nullptr;
    QtSettingsDialog *settings_dialog = nullptr;
    StartOptions *options;
    Ui::QtMainWindow *ui;
    // The last automatic load's task: the device may report its end before
    // the task has let go of the adapter.
    QFuture<void> automatic_load;
    QList<QPointer<QDialog>> manual_loading_dialogs;
    // The Load button's "Re-Load" actions, one per text, made on first use.
    QHash<QString, QAction *> reload_actions;
};

#endif // QTMAINWINDOW_H
