#ifndef QTMAINWINDOW_H
#define QTMAINWINDOW_H

#include <QMainWindow>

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

public slots:
    // Shows "<rate> bps" and passes the rate on.
    void receive_baudrate(quint32 baudrate);
    void set_label_linsetting(const QString &text);
    void set_label_zelttype(const QString &text);
    // Busy indicator: disables the whole window, menus included, behind a
    // spinning animation, and enables it again.
    void set_loading_spinner();
    void reset_loading_spinner();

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
    QString titleFor(const StartOptions &options) const;
    void setUpLoadButton();
    void restoreStoredGeometry();
    void fillDeviceSelector();
    void stopSpinner();

    QtTestInterfaceWidget *testinterface_page = nullptr;
    QtEEPROMWidget *eeprom_page = nullptr;
    QtSettingsDialog *settings_dialog = nullptr;
    StartOptions *options;
    Ui::QtMainWindow *ui;
};

#endif // QTMAINWINDOW_H
