/*
 * Builds the bench that its header describes. It makes a temporary folder with one emulator per
 * adapter socket, an isolated settings store, the socket list handed to the plug-ins through an
 * environment variable, and finally the real main window, shown and made active. The helpers drive
 * that window by object name: they select a chip's entry in the device selector, find Load menu
 * actions, wait for a load to end, and reach the EEPROM page, its model and its transfer state.
 * The destructor removes the window before it stops the emulators.
 */
#include "mainwindowbench.h"

#include "fastlintimings.h"
#include "isolatedsettings.h"
#include "menuactions.h"
#include "shippeddevices.h"

#include "eeprom/eepromtransferstate.h"
#include "eeprom/model_eeprom_root.h"
#include "eeprom/qteepromwidget.h"
#include "eeprom/view_eeprom.h"
#include "interfaces/settings_keys.h"
#include "programlook.h"
#include "shell/deviceselector.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace Keys = SettingsKeys::Communication;

namespace {

// The fast LIN timings and the receive time are stored for this baud only.
constexpr unsigned kBaud = 19200;   // every chip frame runs at it

// The adapters are listed in the order of their sockets; their serial
// numbers run the other way, so a sorted list of them shows.
QString serial(int adapter)
{
    // With kAdapters 2, adapter 0 gets the serial ending in 2 and adapter 1 the one ending in 1.
    return QStringLiteral("TB00000%1").arg(MainWindowBench::kAdapters - adapter);
}

} // namespace

std::optional<QString> BenchPrompts::chooseItem(QWidget *parent, const ItemRequest &request)
{
    // The hook runs before the scripted answer is taken, so a test can change adapters "while the
    // dialog is open". An empty function is skipped.
    if (whileChoosing)
        whileChoosing(request);
    return ScriptedPrompts::chooseItem(parent, request);
}

MainWindowBench::MainWindowBench()
{
    // Without the folder there are no sockets, so the process stops.
    if (!folder.isValid())
        qFatal("no temporary folder");
    applyProgramLook();
    // The isolated store is set up before the window is constructed.
    settings = std::make_unique<IsolatedSettings>(IsolatedSettings::KeepIdentity());
    QStringList sockets;
    for (int i = 0; i < kAdapters; ++i) {
        // Each adapter works in a subfolder named by its index, which is created here.
        adapters[i] = std::make_unique<EmulatorProcess>(folder.filePath(QString::number(i)));
        QDir().mkpath(adapters[i]->folder());
        sockets << adapters[i]->socketPath();
    }
    // The profile learns its adapters once, when the plug-ins load.
    qputenv("VOLTARIS_ADAPTER_EMULATOR", sockets.join(QLatin1Char(':')).toLocal8Bit());
    window_ = std::make_unique<QtMainWindow>(&options);
    storeFastLinTimings({kBaud});
    window_->show();
    // The window is made active and waited for; a timeout stops the process.
    QApplication::setActiveWindow(window_.get());
    if (!QTest::qWaitForWindowActive(window_.get()))
        qFatal("the main window is not shown");
}

// The window waits for the pool and unloads the plug-ins before the adapters go.
MainWindowBench::~MainWindowBench()
{
    // The window goes first; the emulators are stopped only after it.
    window_.reset();
    stopAdapters();
}

bool MainWindowBench::startChip(int adapter, const ShippedChip &chip, const QMap<int, uint32_t> &rows,
                                const QStringList &faults)
{
    // The serial option comes first, and the caller's fault options follow it.
    const QStringList options = QStringList{QStringLiteral("--serial"), serial(adapter)} + faults;
    if (adapters[adapter]->startChip(chip.emulated.chip, rows, options))
        return true;
    // The emulator's failure text is logged, and false tells the test the chip is not running.
    qWarning("%s", qPrintable(adapters[adapter]->failure()));
    return false;
}

void MainWindowBench::stopAdapters()
{
    for (const std::unique_ptr<EmulatorProcess> &adapter : adapters)
        adapter->stop();
}

QString MainWindowBench::channelLabel(int adapter)
{
    return QStringLiteral("Teskar Board - %1").arg(serial(adapter));
}

void MainWindowBench::setReceiveTime(int milliseconds)
{
    QSettings settings;
    // The key is the communication group, then "/", then the receive-time key for kBaud. Other
    // baud rates keep their stored values.
    settings.setValue(Keys::group + QLatin1Char('/') + Keys::timingKey(Keys::treceivePrefix, kBaud), milliseconds);
}

bool MainWindowBench::select(const ShippedChip &chip)
{
    auto *selector = part<QComboBox>(QStringLiteral("comboBox_Plugins"));
    // Entries are matched by their device file, and the first match is selected; false when no
    // entry holds the chip's plug-in.
    for (int entry = 0; entry < selector->count(); ++entry) {
        const QString file = selector->itemData(entry, DeviceSelector::DeviceFileRole).toString();
        if (ShippedDevices::isFileOf(file, chip.plugin.file)) {
            selector->setCurrentIndex(entry);
            return true;
        }
    }
    return false;
}

IDevice *MainWindowBench::device(const ShippedChip &chip) const
{
    return ShippedDevices::deviceOf(chip.plugin.file);
}

QAction *MainWindowBench::loadMenuAction(const QString &text) const
{
    return MenuActions::menuAction(*part<QToolButton>(QStringLiteral("pushButton_Load")), text);
}

bool MainWindowBench::waitLoaded(int timeoutMs) const
{
    const QTabWidget *tabs = part<QTabWidget>(QStringLiteral("tabWidget"));
    // A load counts as finished only once both the tab widget and the window are enabled. qWaitFor
    // keeps processing events until then, or returns false at the timeout.
    return QTest::qWaitFor([&] { return tabs->isEnabled() && window_->isEnabled(); }, timeoutMs);
}

QtEEPROMWidget &MainWindowBench::page() const
{
    // The first QtEEPROMWidget found under the window.
    return *window_->findChild<QtEEPROMWidget *>();
}

model_eeprom_root &MainWindowBench::model() const
{
    // The model behind the page's view, cast to model_eeprom_root.
    return *qobject_cast<model_eeprom_root *>(page().findChild<view_eeprom *>()->model());
}

EepromTransferState &MainWindowBench::transfers() const
{
    return page().transferState();
}
