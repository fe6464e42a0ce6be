/*
 * Builds the main window's frame. The constructor sets up the form, title, Load button menu and
 * stored geometry, then creates the EEPROM page, the settings dialog and, if requested, the test
 * page. It then fills the device selector and wires the baud rate and loading signals. Closing
 * writes position and size to the settings group that restoreStoredGeometry reads. Both
 * busy-indicator slots go through stopSpinner, so at most one movie is on the label.
 */
#include "shell/qtmainwindow.h"

#include "dialogs/qtsettingsdialog.h"
#include "eeprom/qteepromwidget.h"
#include "host/pluginmanager.h"
#include "host/session/pluginsession.h"
#include "interfaces/settings_keys.h"
#include "interfaces/startoptions.h"
#include "services/guiresources.h"
#include "services/prompts.h"
#include "shell/deviceselector.h"
#include "shell/windowplacement.h"
#include "testinterface/qttestinterfacewidget.h"
#include "ui_qtmainwindow.h"

#include <QCloseEvent>
#include <QDebug>
#include <QMenu>
#include <QMovie>
#include <QSettings>
#include <QThreadPool>

QtMainWindow::QtMainWindow(StartOptions *options, QWidget *parent)
    : QMainWindow(parent)
    , options(options)
    , ui(new Ui::QtMainWindow)
{
    // Registers the ":/res/" images, which include the spinner animation loaded by
    // set_loading_spinner.
    initGuiResources();
    ui->setupUi(this);
    setWindowTitle(titleFor(*options));
    setUpLoadButton();
    restoreStoredGeometry();

    // Enabled once a device has been loaded.
    ui->tabWidget->setEnabled(false);
    // The page must exist before connectLoadingSignals, which reads its transfer state.
    eeprom_page = new QtEEPROMWidget(options, this);
    settings_dialog = new QtSettingsDialog(this);
    ui->tabWidget->addTab(eeprom_page, tr("EEPROM"));
    // No command-line option sets this flag.
    if (options->testInterfacePage) {
        testinterface_page = new QtTestInterfaceWidget(this);
        ui->tabWidget->addTab(testinterface_page, tr("Test interface"));
    }

    PluginSession::init("PluginManager> ");
    fillDeviceSelector();
    ui->label_Spinner->clear();

    // The dialog announced the stored rate while it was built, before this
    // connection existed; the store holds the rate it settled on.
    connect(settings_dialog, &QtSettingsDialog::sig_send_baudrate, this, &QtMainWindow::receive_baudrate);
    namespace Communication = SettingsKeys::Communication;
    // The key is the group and the key name joined by "/", the same path a beginGroup read would
    // use.
    receive_baudrate(QSettings().value(Communication::group + QLatin1Char('/') + Communication::baudrate,
                                       Communication::defaultBaudrate)
                         .toUInt());
    connectLoadingSignals();
}

// Automatic loading and EEPROM transfers run on the global thread pool
// through the plug-ins: they end before the plug-ins go.
QtMainWindow::~QtMainWindow()
{
    delete ui;
    QThreadPool::globalInstance()->waitForDone();
    PluginManager::instance()->unload_all();
}

QString QtMainWindow::titleFor(const StartOptions &options) const
{
    // Suffixes follow a fixed order, e.g. with both flags "App - 1.0 (ORVAccess) - Offline Mode".
    QString title = tr("%1 - %2").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
    if (options.orvAccess) {
        title += tr(" (ORVAccess)");
        qDebug() << "ORVAccess mode active";
    }
    if (options.offline) {
        title += tr(" - Offline Mode");
        qDebug() << "Offline mode active";
    }
    return title;
}

void QtMainWindow::setUpLoadButton()
{
    // The menu is parented to the button and goes with it; the actions belong to the window.
    auto *menu = new QMenu(ui->pushButton_Load);
    ui->pushButton_Load->setMenu(menu);
    // A click on the main part runs the default action; the arrow opens the menu.
    ui->pushButton_Load->setPopupMode(QToolButton::MenuButtonPopup);
    auto *autoLoad = new QAction(tr("Auto &Load"), this);
    auto *manualLoad = new QAction(tr("Manual &Load"), this);
    menu->addAction(autoLoad);
    menu->addAction(manualLoad);
    // Auto Load stays the click action until makeDefaultLoadAction sets a Re-Load action.
    ui->pushButton_Load->setDefaultAction(autoLoad);
    connect(autoLoad, &QAction::triggered, this, &QtMainWindow::pushButton_Load_Auto);
    connect(manualLoad, &QAction::triggered, this, &QtMainWindow::pushButton_Load_Man);
}

void QtMainWindow::restoreStoredGeometry()
{
    namespace Window = SettingsKeys::Window;
    QSettings settings;
    settings.beginGroup(Window::group);
    const QSize defaultSize(Window::defaultWidth, Window::defaultHeight);
    // The stored or default position and size go in together with the default size; the resulting
    // rectangle is applied size first, then position.
    const QRect placed =
        WindowPlacement::place(settings.value(Window::pos, QPoint(Window::defaultX, Window::defaultY)).toPoint(),
                               settings.value(Window::size, defaultSize).toSize(), defaultSize);
    resize(placed.size());
    move(placed.topLeft());
}


void QtMainWindow::fillDeviceSelector()
{
    const PluginManager &manager = *PluginManager::instance();
    QStringList files = manager.get_device_files();
    // Empty names are dropped first, so a list holding only empty entries counts as no plug-in,
    // and the selector stays empty after the error box.
    files.removeAll(QString());
    if (files.isEmpty()) {
        prompts().critical(this, tr("Plugin loading"), tr("Could not load any device plugins!"));
        return;
    }
    DeviceSelector::fill(*ui->comboBox_Plugins, manager);
}

void QtMainWindow::closeEvent(QCloseEvent *event)
{
    namespace Window = SettingsKeys::Window;
    QSettings settings;
    settings.beginGroup(Window::group);
    // Same group and keys as restoreStoredGeometry, so the next start reopens at this place and
    // size.
    settings.setValue(Window::pos, pos());
    settings.setValue(Window::size, size());
    event->accept();
}

void QtMainWindow::receive_baudrate(quint32 baudrate)
{
    ui->labelBaudrate->setText(QtSettingsDialog::baudrateText(baudrate));
    emit sig_send_baudrate(baudrate);
}

void QtMainWindow::set_label_linsetting(const QString &text)
{
    ui->label_linsetting->setText(text);
}

void QtMainWindow::set_label_zelttype(const QString &text)
{
    ui->label_zelttype->setText(text);
}

// A second call while one animation runs replaces it.
void QtMainWindow::set_loading_spinner()
{
    setEnabled(false);
    stopSpinner();
    auto *spinner = new QMovie(QStringLiteral(":/res/spinner1.gif"), QByteArray(), ui->label_Spinner);
    ui->label_Spinner->setMovie(spinner);
    spinner->start();
}

void QtMainWindow::reset_loading_spinner()
{
    stopSpinner();
    setEnabled(true);
}

void QtMainWindow::stopSpinner()
{
    // Taken before clear(), which detaches the movie from the label; if no movie was set, it is
    // null and the delete does nothing.
    QMovie *spinner = ui->label_Spinner->movie();
    ui->label_Spinner->clear();
    delete spinner;
}

void QtMainWindow::on_pushButton_Load_clicked()
{
}
