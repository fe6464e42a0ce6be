#ifndef MAINWINDOWBENCH_H
#define MAINWINDOWBENCH_H

#include "emulatorprocess.h"
#include "scriptedprompts.h"
#include "shippedchips.h"
#include "testregistry.h"

#include "interfaces/startoptions.h"
#include "shell/qtmainwindow.h"

#include <QApplication>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

class EepromTransferState;
class IDevice;
class IsolatedSettings;
class QAction;
class QtEEPROMWidget;
class model_eeprom_root;

// How long loading a shipped chip's device may take on the emulated line.
constexpr int kLoadTimeoutMs = 30000;

// Scripted prompts that can also act while an item dialog would be open, as
// a user's world changes while a dialog waits.
class BenchPrompts : public ScriptedPrompts
{
public:
    std::optional<QString> chooseItem(QWidget *parent, const ItemRequest &request) override;
    std::function<void(const ItemRequest &)> whileChoosing;
};

// The real main window of a test process with the shipped plug-ins, a
// settings store of its own and two adapter sockets, each served by an
// emulator only while a test starts one (a socket nobody serves is no
// adapter). The LIN timings waste no time on the emulated line. Create it in
// initTestCase(), after the application object; one per process, since the
// window unloads the plug-ins when it goes.
class MainWindowBench
{
public:
    static constexpr int kAdapters = 2;

    MainWindowBench();
    ~MainWindowBench();

    // Plays `chip` on adapter `adapter` (0 or 1) with these EEPROM rows and
    // further emulator options (faults). Each adapter has a serial number
    // of its own, adapter 0 the greater.
    bool startChip(int adapter, const ShippedChip &chip, const QMap<int, uint32_t> &rows,
                   const QStringList &faults = {});
    void stopAdapters();
    EmulatorProcess &adapter(int index) { return *adapters[index]; }
    // What the adapter's channel is listed as.
    static QString channelLabel(int adapter);

    // Every frame's answer waits this long (milliseconds): a transfer then stays open.
    void setReceiveTime(int milliseconds);

    // Makes the chip's entry of the device selector the selected one.
    bool select(const ShippedChip &chip);
    IDevice *device(const ShippedChip &chip) const;
    // The Load button's menu entry with this text ("Auto &Load", "Manual &Load").
    QAction *loadMenuAction(const QString &text) const;
    // Waits until a load has completed: the tabs are enabled again.
    bool waitLoaded(int timeoutMs = 30000) const;

    QtMainWindow &window() const { return *window_; }
    QtEEPROMWidget &page() const;
    model_eeprom_root &model() const;
    EepromTransferState &transfers() const;
    // A widget or action of the window by object name.
    template <typename T>
    T *part(const QString &name) const
    {
        return window_->findChild<T *>(name);
    }

    BenchPrompts prompts;
    StartOptions options;

private:
    QTemporaryDir folder;
    std::unique_ptr<IsolatedSettings> settings;
    std::unique_ptr<EmulatorProcess> adapters[kAdapters];
    std::unique_ptr<QtMainWindow> window_;
};

// The entry of a test run once per shipped chip: runs the test object T made
// for the chip named by the argument after the test's name, as QTEST_MAIN
// runs one.
template <typename T>
int runChipTest(int argc, char *argv[])
{
    const QString plugin = takeChipArgument(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    T test(requireShippedChip(plugin));
    return QTest::qExec(&test, argc, argv);
}

#endif // MAINWINDOWBENCH_H
