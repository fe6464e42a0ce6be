/*
 * Runs one main window, built at start with the shipped plug-ins over an empty isolated settings
 * store, through its title, plug-in log lines, device selector, status labels, tabs, menus, load
 * button, geometry, busy indicator and shutdown. The slots run in declaration order and share that
 * window: exitStoresGeometry hides it and writes the geometry that withoutDevicePlugins later
 * reads, and destructorWaitsForThePoolBeforeUnloading deletes it. The cases after that build their
 * own windows through windowWithoutPlugins, which swaps in an unused plug-in manager and points
 * the plug-in folder at an empty directory. cleanupTestCase puts the saved manager back.
 */
#include "testregistry.h"
#include "dialogs/qtsettingsdialog.h"
#include "eeprom/qteepromwidget.h"
#include "findpart.h"
#include "host/applicationidentity.h"
#include "host/pluginmanager.h"
#include "interfaces/startoptions.h"
#include "isolatedsettings.h"
#include "logcapture.h"
#include "menuactions.h"
#include "screenshot.h"
#include "scriptedprompts.h"
#include "shell/deviceselector.h"
#include "shell/qtmainwindow.h"
#include "testinterface/qttestinterfacewidget.h"

#include <QComboBox>
#include <QDial>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMovie>
#include <QPointer>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QToolButton>

#include <atomic>
#include <memory>

namespace {

// Set just before the first window closes, then expected again from the window built in
// withoutDevicePlugins, so both cases depend on this one pair of values.
const QPoint movedTo(150, 60);
const QSize resizedTo(680, 720);

} // namespace

// The main window with the shipped plug-ins on an empty settings store, then,
// once it has been destroyed and has unloaded them, windows that find no
// device plug-in at all.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // A window over an empty plug-in folder, with a plug-in manager that
    // has never loaded anything.
    std::unique_ptr<QtMainWindow> windowWithoutPlugins(StartOptions *options)
    {
        // The swap happens on the first call only; later calls reuse the same empty manager.
        // shippedManager keeps the instance that loaded the shipped plug-ins so cleanupTestCase
        // can restore it.
        if (!emptyManager) {
            shippedManager = PluginManager::instance();
            emptyManager = std::make_unique<PluginManager>();
            PluginManager::set_instance(emptyManager.get());
        }
        // Written on every call, because each window is built after the store may have changed;
        // the temporary folder stays empty, so the window finds no device plug-in there.
        QSettings().setValue(QStringLiteral("Directory/PluginSubDir"), emptyPluginFolder.path());
        return std::make_unique<QtMainWindow>(options);
    }

    // Keeps the store isolated for the whole run; init-style clearing is not done here, so values
    // written by one case stay visible to the next.
    std::unique_ptr<IsolatedSettings> settings;
    std::unique_ptr<ScriptedPrompts> scripted;
    StartOptions options;
    // Raw pointer owned by the test: deleted in destructorWaitsForThePoolBeforeUnloading and set
    // to null there, so the delete in cleanupTestCase does nothing after a full run but still
    // frees the window if that case never ran.
    QtMainWindow *window = nullptr;
    // Messages logged while the first window was being constructed, read later by
    // pluginLinesLogged.
    QStringList constructionLog;
    QTemporaryDir emptyPluginFolder;
    PluginManager *shippedManager = nullptr;
    std::unique_ptr<PluginManager> emptyManager;

private slots:
    void initTestCase()
    {
        applyApplicationIdentity();
        settings = std::make_unique<IsolatedSettings>(IsolatedSettings::KeepIdentity());
        scripted = std::make_unique<ScriptedPrompts>();
        // The capture spans only the constructor call, so later log output cannot reach
        // constructionLog.
        LogCapture log;
        window = new QtMainWindow(&options);
        constructionLog = log.messages();
    }

    void cleanupTestCase()
    {
        delete window;
        // Restores only when windowWithoutPlugins has swapped the manager; the window is deleted
        // first so it is gone before the manager changes back.
        if (shippedManager)
            PluginManager::set_instance(shippedManager);
    }

    void title()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Voltaris - 3.0.2"));
        // No scripted prompt means the shipped plug-ins loaded without any message box during
        // construction.
        QVERIFY(scripted->messages.isEmpty());
    }

    void pluginLinesLogged()
    {
        const QStringList devices = constructionLog.filter("PluginManager> Successfully loaded device plugin: (");
        const QStringList profiles =
            constructionLog.filter("PluginManager> Successfully loaded communication profiles: (");
        QCOMPARE(devices.size(), 1);
        QCOMPARE(profiles.size(), 1);
        // The trailing quote in the match makes the file name end exactly there, so a longer name
        // with this one as its prefix would not pass.
        QVERIFY(devices.constFirst().contains("libpluginKVR2745_2.so\""));
        QVERIFY(profiles.constFirst().contains("libFerrocomm.so\""));
        // An empty filter result means no connectSlotsByName warning was logged while building the
        // window.
        QVERIFY(constructionLog.filter("connectSlotsByName").isEmpty());
    }

    // One entry per device and design step, in code-unit order of the names.
    void deviceSelector()
    {
        const auto *selector = findPart<QComboBox>(*window, "comboBox_Plugins");
        // Code-unit order: "KVR2745" is a prefix of "KVR2745-2" and so comes first, and
        // "KVR2745-2" precedes "KVR2760" because '4' sorts before '6'.
        const QStringList names{"KVR2730", "KVR2745", "KVR2745-2", "KVR2760"};
        const QStringList files{"libpluginKVR2730.so", "libpluginKVR2745.so", "libpluginKVR2745_2.so",
                                "libpluginKVR2760.so"};
        QCOMPARE(selector->count(), names.size());
        QCOMPARE(selector->currentIndex(), 0);
        for (int entry = 0; entry < names.size(); ++entry) {
            QCOMPARE(selector->itemText(entry), names.at(entry));
            // Roles 256 to 259 are Qt::UserRole and the three after it; 256 and 258 hold the name,
            // 257 holds 0 for every entry, 259 the absolute plug-in path.
            QCOMPARE(selector->itemData(entry, 256).toString(), names.at(entry));
            QCOMPARE(selector->itemData(entry, 257), QVariant(0));
            QCOMPARE(selector->itemData(entry, 258).toString(), names.at(entry));
            const QString file = selector->itemData(entry, 259).toString();
            QCOMPARE(QFileInfo(file).fileName(), files.at(entry));
            QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(VOLTARIS_PLUGIN_DIR).absoluteFilePath());
            // Each listed file is already loaded by the manager, not merely found on disk.
            QVERIFY(PluginManager::instance()->get_device(file));
        }
        QCOMPARE(int(DeviceSelector::DeviceFileRole), 259);
    }

    void statusRowBeforeLoading()
    {
        QCOMPARE(findPart<QLabel>(*window, "labelBaudrate")->text(), QStringLiteral("19200 bps"));
        QCOMPARE(findPart<QLabel>(*window, "label_zelttype")->text(), QStringLiteral("-"));
        QCOMPARE(findPart<QLabel>(*window, "label_linsetting")->text(), QStringLiteral("-"));
        QCOMPARE(findPart<QLabel>(*window, "label_Status")->text(), QStringLiteral("Not connected."));
        // No movie on the spinner label means the busy indicator is off before any load.
        QVERIFY(!findPart<QLabel>(*window, "label_Spinner")->movie());
    }

    void singleDisabledEepromTab()
    {
        const auto *tabs = findPart<QTabWidget>(*window, "tabWidget");
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("EEPROM"));
        QVERIFY(qobject_cast<QtEEPROMWidget *>(tabs->widget(0)));
        QVERIFY(!tabs->isEnabled());
    }

    void menus()
    {
        const QMenuBar *bar = window->menuBar();
        QCOMPARE(MenuActions::actionTexts(bar->actions()), QStringList({"&Views", "&Settings", "H&omelink"}));
        const QList<QStringList> items{
            {"Show &LIN batch"},
            {"&Setup dialog", "-", "&Reset settings"},
            {"&Report issues", "Save &Debug Log", "-", "&About ...", "&Terms"},
        };
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(MenuActions::actionTexts(bar->actions().at(i)->menu()->actions()), items.at(i));
        // The terminal action exists but starts disabled.
        QVERIFY(!findPart<QAction>(*window, "action_Open_Terminal")->isEnabled());
    }

    void loadButton()
    {
        const auto *load = findPart<QToolButton>(*window, "pushButton_Load");
        QCOMPARE(load->popupMode(), QToolButton::MenuButtonPopup);
        QCOMPARE(load->defaultAction()->text(), QStringLiteral("Auto &Load"));
        QCOMPARE(MenuActions::menuTexts(*load), QStringList({"Auto &Load", "Manual &Load"}));
    }

    void defaultGeometry()
    {
        // The first-start place and size on an empty store; this must run before
        // exitStoresGeometry moves and resizes the window.
        QCOMPARE(window->pos(), QPoint(200, 10));
        QCOMPARE(window->size(), QSize(650, 740));
    }

    void screenshot()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!saveScreenshot(window, QStringLiteral("main-window")).isEmpty());
    }

    // The first start on an empty store writes the settings dialog's entries;
    // closing adds the geometry.
    void exitStoresGeometry()
    {
        window->move(movedTo);
        window->resize(resizedTo);
        // Exit hides the window without destroying it, so later cases keep using the same object.
        findPart<QAction>(*window, "action_Exit")->trigger();

        QVERIFY(!window->isVisible());
        QSettings store;
        QStringList keys = store.allKeys();
        keys.sort();
        // Exactly eight keys: the five communication entries, the output format, and the two
        // geometry entries added by closing.
        QCOMPARE(keys, QStringList({"Communication/Baudrate", "Communication/Synchbreak",
                                    "Communication/Tpresynch19200", "Communication/Treceive19200",
                                    "Communication/Tsynchwait19200", "QuickRun/EEPROM-read-output-format",
                                    "Window/pos", "Window/size"}));
        QCOMPARE(store.value("Communication/Baudrate").toUInt(), 19200u);
        QCOMPARE(store.value("Communication/Synchbreak").toInt(), 1);
        QCOMPARE(store.value("Communication/Tpresynch19200").toInt(), 2);
        QCOMPARE(store.value("Communication/Tsynchwait19200").toInt(), 2);
        QCOMPARE(store.value("Communication/Treceive19200").toInt(), 8);
        QCOMPARE(store.value("QuickRun/EEPROM-read-output-format").toString(),
                 QStringLiteral("{field1%%\"%id%\":%value,10%,%%field2%%\"%id%\":%value,10%,"
                                "%%field3%%\"%id%\":%value,10%%%}"));
        QCOMPARE(store.value("Window/pos").toPoint(), movedTo);
        QCOMPARE(store.value("Window/size").toSize(), resizedTo);
    }

    void baudrateFollowsTheSettingsDialog()
    {
        // The settings dialog is found as a child of the window, so the window owns it.
        auto *dialog = window->findChild<QtSettingsDialog *>();
        QVERIFY(dialog);
        QSignalSpy passedOn(window, &QtMainWindow::sig_send_baudrate);

        // Dial position 1 gives 10417 bps; the label updates and sig_send_baudrate fires once with
        // the same number, and position 3 brings the label back to 19200 bps.
        findPart<QDial>(*dialog, "dialBaudrate")->setValue(1);
        QCOMPARE(findPart<QLabel>(*window, "labelBaudrate")->text(), QStringLiteral("10417 bps"));
        QCOMPARE(passedOn.size(), 1);
        QCOMPARE(passedOn.at(0).at(0).value<quint32>(), 10417u);

        findPart<QDial>(*dialog, "dialBaudrate")->setValue(3);
        QCOMPARE(findPart<QLabel>(*window, "labelBaudrate")->text(), QStringLiteral("19200 bps"));
    }

    void busyIndicator()
    {
        auto *spinnerLabel = findPart<QLabel>(*window, "label_Spinner");
        // Starting the indicator disables the whole window, menu bar included.
        window->set_loading_spinner();
        QVERIFY(!window->isEnabled());
        QVERIFY(!window->menuBar()->isEnabled());
        QPointer<QMovie> first = spinnerLabel->movie();
        QVERIFY(first);
        QCOMPARE(first->fileName(), QStringLiteral(":/res/spinner1.gif"));
        QVERIFY(first->isValid());
        QCOMPARE(first->state(), QMovie::Running);

        // Starting again replaces the movie and deletes the old one, which the QPointer shows by
        // turning null.
        window->set_loading_spinner();
        QVERIFY(spinnerLabel->movie());
        QVERIFY(spinnerLabel->movie() != first);
        QVERIFY(!first);

        window->reset_loading_spinner();
        QVERIFY(window->isEnabled());
        QVERIFY(!spinnerLabel->movie());
        // A second reset on an idle window is harmless and keeps it enabled.
        window->reset_loading_spinner();
        QVERIFY(window->isEnabled());
    }

    void statusSetters()
    {
        // Each setter writes its label directly; the baudrate label gets the " bps" suffix.
        window->receive_baudrate(10417);
        QCOMPARE(findPart<QLabel>(*window, "labelBaudrate")->text(), QStringLiteral("10417 bps"));
        window->set_label_linsetting(QStringLiteral("VDAA"));
        QCOMPARE(findPart<QLabel>(*window, "label_linsetting")->text(), QStringLiteral("VDAA"));
        window->set_label_zelttype(QStringLiteral("KVR2730 regulator"));
        QCOMPARE(findPart<QLabel>(*window, "label_zelttype")->text(), QStringLiteral("KVR2730 regulator"));
    }

    // A load still running on the global thread pool uses its plug-in to the
    // end: the window unloads the plug-ins only after it.
    void destructorWaitsForThePoolBeforeUnloading()
    {
        // If no device file is listed, value(0) yields an empty string and the next check fails at
        // once.
        const QString file = PluginManager::instance()->get_device_files().value(0);
        QVERIFY(PluginManager::instance()->get_device(file));
        std::atomic<bool> finished{false};
        std::atomic<bool> loadedToTheEnd{false};
        QSemaphore started;
        // The task holds the semaphore release until it has started, then sleeps 150 ms so the
        // window's destructor begins while the task is still using the plug-in.
        QThreadPool::globalInstance()->start([&] {
            started.release();
            QThread::msleep(150);
            loadedToTheEnd = PluginManager::instance()->get_device(file) != nullptr;
            finished = true;
        });
        // Blocks until the pool task is running, so the delete below cannot begin before it.
        started.acquire();

        delete window;
        // Cleared so cleanupTestCase does not delete the window twice.
        window = nullptr;

        // Both flags set after the delete returns show that the destructor waited for the pool and
        // that the plug-in stayed loaded until the task ended.
        QVERIFY(finished);
        QVERIFY(loadedToTheEnd);
        // Once the destructor has finished, the manager no longer returns the device.
        QVERIFY(!PluginManager::instance()->get_device(file));
    }

    // The next window finds no device plug-in.
    void withoutDevicePlugins()
    {
        // A rate not offered by the dial; clearing the scripted messages leaves only the new
        // window's prompts to count.
        QSettings().setValue(QStringLiteral("Communication/Baudrate"), 12345);
        scripted->messages.clear();

        StartOptions plain;
        const auto opened = windowWithoutPlugins(&plain);

        // The window is never shown, yet it already holds the stored place and size.
        QVERIFY(!opened->isVisible());
        QCOMPARE(scripted->messages.size(), 1);
        const Prompts::Message message = scripted->messages.constFirst();
        QCOMPARE(message.icon, QMessageBox::Critical);
        QCOMPARE(message.title, QStringLiteral("Plugin loading"));
        QCOMPARE(message.text, QStringLiteral("Could not load any device plugins!"));
        QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(findPart<QComboBox>(*opened, "comboBox_Plugins")->count(), 0);
        // The geometry stored when the first window closed.
        QCOMPARE(opened->pos(), movedTo);
        QCOMPARE(opened->size(), resizedTo);
        // The settings dialog normalised the stored rate before the window read it.
        QCOMPARE(findPart<QLabel>(*opened, "labelBaudrate")->text(), QStringLiteral("9600 bps"));
    }

    // No command-line option sets the flag; a host that sets it gets the page.
    void testInterfaceTabOnRequest()
    {
        StartOptions flags;
        // Set directly on the options, since no command-line option does it.
        flags.testInterfacePage = true;

        const auto opened = windowWithoutPlugins(&flags);

        const auto *tabs = findPart<QTabWidget>(*opened, "tabWidget");
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QStringLiteral("Test interface"));
        QVERIFY(qobject_cast<QtTestInterfaceWidget *>(tabs->widget(1)));
    }

    void titles_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("orvAccess");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("logged");

        // With both modes set, the access line is logged before the offline line, and the access
        // tag comes before the offline suffix in the title.
        QTest::newRow("offline") << true << false << "Voltaris - 3.0.2 - Offline Mode"
                                 << QStringList{"Offline mode active"};
        QTest::newRow("access") << false << true << "Voltaris - 3.0.2 (ORVAccess)"
                                << QStringList{"ORVAccess mode active"};
        QTest::newRow("both") << true << true << "Voltaris - 3.0.2 (ORVAccess) - Offline Mode"
                              << QStringList{"ORVAccess mode active", "Offline mode active"};
    }

    void titles()
    {
        QFETCH(bool, offline);
        QFETCH(bool, orvAccess);
        QFETCH(QString, title);
        QFETCH(QStringList, logged);
        StartOptions flags;
        flags.offline = offline;
        flags.orvAccess = orvAccess;
        // Started before the window is built so its mode lines are captured; the filter keeps only
        // lines containing " mode active".
        LogCapture log;

        const auto opened = windowWithoutPlugins(&flags);

        QCOMPARE(opened->windowTitle(), title);
        QStringList modes = log.messages().filter(" mode active");
        QCOMPARE(modes, logged);
    }
};

VOLTARIS_TEST_MAIN("mainwindow", TestMainWindow)
#include "tst_mainwindow.moc"
