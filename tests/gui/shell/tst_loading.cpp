// Loading one shipped chip's device (the argument after the test's name) in
// the real main window against the adapter emulator: automatically with one
// adapter, the channel choice with two, no adapter, a silent chip, a too-low
// programming voltage, by hand, and a second device after the first.

#include "testregistry.h"
#include "chiprows.h"
#include "mainwindowbench.h"
#include "menuactions.h"
#include "modalwatcher.h"
#include "screenshot.h"

#include "eeprom/model_eeprom_root.h"
#include "interfaces/idevice.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMovie>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QString kInterruptionTitle = QStringLiteral("Auto-Load interruption");
const QString kTryAgain = QStringLiteral("Try Auto-Load again");
const QString kSkip = QStringLiteral("Skip Auto-Load");
const QString kClose = QStringLiteral("Close");
const QString kLowVoltage = QStringLiteral("Programming voltage too low.\n[Condition VBA>30V required.]");

QStringList withoutMnemonics(QStringList texts)
{
    for (QString &text : texts)
        text.remove(QLatin1Char('&'));
    texts.sort();
    return texts;
}

const ShippedChip &chipAfter(const ShippedChip &chip)
{
    const QList<ShippedChip> &chips = shippedChips();
    for (int i = 0; i < chips.size(); ++i) {
        if (chips.at(i).plugin.file == chip.plugin.file)
            return chips.at((i + 1) % chips.size());
    }
    return chip;
}

} // namespace

class TestLoading : public QObject
{
    Q_OBJECT

public:
    explicit TestLoading(const ShippedChip &chip)
        : chip(chip)
        , other(chipAfter(chip))
        , image(ChipRows::byAddress(chip.emulated.image))
    {
    }

private:
    QLabel *label(const QString &name) const { return bench->part<QLabel>(name); }
    QString status() const { return label(QStringLiteral("label_Status"))->text(); }
    bool spinning() const { return label(QStringLiteral("label_Spinner"))->movie() != nullptr; }
    bool tabsEnabled() const { return bench->part<QTabWidget>(QStringLiteral("tabWidget"))->isEnabled(); }
    QToolButton *loadButton() const { return bench->part<QToolButton>(QStringLiteral("pushButton_Load")); }
    void triggerAutoLoad() const { bench->loadMenuAction(QStringLiteral("Auto &Load"))->trigger(); }
    void triggerManualLoad() const { bench->loadMenuAction(QStringLiteral("Manual &Load"))->trigger(); }
    QString established(const ShippedChip &loaded) const
    {
        return QStringLiteral("USB-LIN Communication established.\n%1 initialized.").arg(loaded.plugin.longname);
    }
    // Idle and enabled, the indicator stopped, nothing loaded by the last Load.
    bool idleWithoutLoading() const { return bench->window().isEnabled() && !spinning() && !tabsEnabled(); }
    void verifyInterruptionBox(const ModalWatcher::Seen &box, bool skipOffered) const;
    // The one box the prompts showed: critical, with one OK button.
    void verifyOnlyError(const QString &title, const QString &text) const;

    const ShippedChip &chip;
    const ShippedChip &other;
    const QMap<int, uint32_t> image;
    std::unique_ptr<MainWindowBench> bench;

private slots:
    void initTestCase()
    {
        bench = std::make_unique<MainWindowBench>();
        QVERIFY(bench->select(chip));
    }

    void init()
    {
        bench->prompts.messages.clear();
        bench->prompts.itemRequests.clear();
        bench->prompts.whileChoosing = nullptr;
        QVERIFY(bench->select(chip));
    }

    // A test that failed half way may leave an interruption box to come.
    void cleanup()
    {
        ModalWatcher watcher;
        for (int box = 0; box < 3; ++box)
            watcher.pressButton(kClose);
        bench->stopAdapters();
        QTRY_VERIFY(bench->window().isEnabled());
    }

    void cleanupTestCase() { bench.reset(); }

    // No dialog at all; the window waits behind the indicator for the device.
    void oneAdapterLoadsWithoutAsking()
    {
        QVERIFY(bench->startChip(0, chip, image));
        QCOMPARE(loadButton()->defaultAction()->text(), QStringLiteral("Auto &Load"));

        loadButton()->click();
        QVERIFY(!bench->window().isEnabled());
        QVERIFY(spinning());
        QCOMPARE(status(), QStringLiteral("Not connected."));
        QVERIFY(bench->waitLoaded(kLoadTimeoutMs));

        QVERIFY(bench->prompts.itemRequests.isEmpty());
        QVERIFY(bench->prompts.messages.isEmpty());
        QVERIFY(!spinning());
        QCOMPARE(status(), established(chip));
        QCOMPARE(label(QStringLiteral("label_zelttype"))->text(), chip.plugin.longname);
        QCOMPARE(loadButton()->defaultAction()->text(), QStringLiteral("Auto Re-&Load"));
        QCOMPARE(MenuActions::menuTexts(*loadButton()), (QStringList{"Auto &Load", "Manual &Load"}));
        // Loading again reuses the button's action.
        QAction *reload = loadButton()->defaultAction();
        loadButton()->click();
        QVERIFY(bench->waitLoaded(kLoadTimeoutMs));
        QCOMPARE(loadButton()->defaultAction(), reload);
        QVERIFY(bench->model().get_row_count(0) >= 4);
        QCOMPARE(bench->model().rowCount(), bench->model().get_group_count());
        QApplication::processEvents();
        QVERIFY(!saveScreenshot(&bench->window(), QStringLiteral("main-window-loaded-%1").arg(chip.plugin.file))
                     .isEmpty());
    }

    // The labels are sorted; a cancelled choice leaves nothing half done.
    void twoAdaptersCancelled()
    {
        QVERIFY(bench->startChip(0, chip, image));
        QVERIFY(bench->startChip(1, chip, image));

        triggerAutoLoad();

        QCOMPARE(bench->prompts.itemRequests.size(), 1);
        const Prompts::ItemRequest asked = bench->prompts.itemRequests.constFirst();
        QCOMPARE(asked.title, QStringLiteral("Multiple communication channels"));
        QCOMPARE(asked.label, QStringLiteral("Multiple channels for current communication profile are available. "
                                             "Please choose the desired channel:"));
        QCOMPARE(asked.items, (QStringList{MainWindowBench::channelLabel(1), MainWindowBench::channelLabel(0)}));
        QCOMPARE(asked.current, 0);
        QVERIFY(!asked.editable);
        verifyOnlyError(QStringLiteral("Communication channel"),
                        QStringLiteral("A communication channel is required!\nDevice initialization has been "
                                       "interrupted."));
        QVERIFY(idleWithoutLoading());
        QCOMPARE(bench->adapter(0).requests().filter("OPEN"), QStringList());
        QCOMPARE(bench->adapter(1).requests().filter("OPEN"), QStringList());
    }

    // Binding the second device closes the channel of the first (the profile
    // object is shared) before its own channel is chosen and opened.
    void secondDeviceClosesTheFirstChannelFirst()
    {
        QVERIFY(bench->startChip(0, chip, image));
        QVERIFY(bench->startChip(1, other, ChipRows::byAddress(other.emulated.image)));
        bench->prompts.answerItem(MainWindowBench::channelLabel(0));
        triggerAutoLoad();
        QVERIFY(bench->waitLoaded(kLoadTimeoutMs));
        QCOMPARE(status(), established(chip));
        const int firstMark = bench->adapter(0).mark();

        QStringList firstWhenAsked;
        QStringList secondWhenAsked;
        bench->prompts.whileChoosing = [&](const Prompts::ItemRequest &) {
            firstWhenAsked = bench->adapter(0).requests(firstMark);
            secondWhenAsked = bench->adapter(1).requests();
        };
        bench->prompts.answerItem(MainWindowBench::channelLabel(1));
        QVERIFY(bench->select(other));
        triggerAutoLoad();
        QCOMPARE(firstWhenAsked.filter(QRegularExpression("^(OPEN|CLOSE)$")), QStringList{"CLOSE"});
        QVERIFY(!secondWhenAsked.contains("OPEN"));
        QCOMPARE(status(), QStringLiteral("Interface %1 opened.").arg(MainWindowBench::channelLabel(1)));

        QVERIFY(bench->waitLoaded(kLoadTimeoutMs));
        QCOMPARE(status(), established(other));
        QCOMPARE(bench->adapter(0).requests(firstMark).filter("OPEN"), QStringList());
        QCOMPARE(bench->adapter(1).requests().filter("OPEN"), QStringList{"OPEN"});
        QVERIFY(bench->prompts.messages.isEmpty());
    }

    // The window has bound this device several times by now: still one box each.
    void noAdapter()
    {
        ModalWatcher watcher;
        watcher.act([this](QWidget *box) {
            saveScreenshot(box, QStringLiteral("auto-load-interruption-%1").arg(chip.plugin.file));
            for (QAbstractButton *button : qobject_cast<QMessageBox *>(box)->buttons()) {
                if (button->text() == kClose)
                    button->click();
            }
        });
        // A doubled box would be answered too, for the count to tell.
        watcher.pressButton(kClose);

        triggerAutoLoad();

        verifyOnlyError(QStringLiteral("Plugin error"),
                        QStringLiteral("Could not find any communication channels!\nHave you connected any device?"));
        QCOMPARE(watcher.seen().size(), 1);
        verifyInterruptionBox(watcher.seen().constFirst(), false);
        QVERIFY(idleWithoutLoading());
        QCOMPARE(status(), QStringLiteral("Comm channel opened, but device %1 not applied.").arg(chip.plugin.name));
    }

    // The retry is Auto-Load from its first step.
    void tryAgainRunsAutoLoadAgain()
    {
        ModalWatcher watcher;
        watcher.pressButton(kTryAgain);
        watcher.pressButton(kClose);
        watcher.pressButton(kClose);

        triggerAutoLoad();

        QCOMPARE(watcher.seen().size(), 2);
        QCOMPARE(bench->prompts.messages.size(), 2);
        QVERIFY(idleWithoutLoading());
    }

    // A chip that does not answer: the channel is open, so the device may be
    // loaded by hand instead. A chip whose configuration is fixed loads anyway.
    void silentChip()
    {
        QVERIFY(bench->startChip(0, chip, image, {"--silent"}));
        ModalWatcher watcher;
        watcher.pressButton(kSkip);
        watcher.pressButton(QStringLiteral("OK"));

        triggerAutoLoad();
        QVERIFY(bench->waitLoaded(kLoadTimeoutMs));

        QCOMPARE(watcher.seen().size(), chip.emulated.detects ? 2 : 0);
        if (chip.emulated.detects) {
            verifyInterruptionBox(watcher.seen().at(0), true);
            QCOMPARE(watcher.seen().at(1).className, QStringLiteral("QtProfileSetting"));
        }
        QCOMPARE(status(), established(chip));
        QVERIFY(bench->prompts.messages.isEmpty());
    }

    // Reported where the chip says so, once; the detection then stops.
    void lowVoltageWhileDetecting()
    {
        QVERIFY(bench->startChip(0, chip, image, {"--low-voltage-entry"}));
        ModalWatcher watcher;
        watcher.pressButton(kClose);

        triggerAutoLoad();
        if (!chip.emulated.detects) {
            QVERIFY(bench->waitLoaded(kLoadTimeoutMs));
            return;
        }
        QVERIFY(watcher.waitForAnswered(1, kLoadTimeoutMs));
        QTRY_VERIFY(idleWithoutLoading());

        verifyInterruptionBox(watcher.seen().constFirst(), true);
        QStringList warnings;
        for (const Prompts::Message &message : qAsConst(bench->prompts.messages))
            warnings << message.text;
        QCOMPARE(warnings, chip.emulated.reportsLowVoltageAtEntry ? QStringList{kLowVoltage} : QStringList());
    }

    void manualLoad()
    {
        QVERIFY(bench->startChip(0, chip, image));
        const int mark = bench->adapter(0).mark();
        ModalWatcher watcher;
        watcher.pressButton(QStringLiteral("OK"));

        triggerManualLoad();
        QVERIFY(!bench->window().isEnabled());
        QVERIFY(bench->waitLoaded(kLoadTimeoutMs));

        QCOMPARE(watcher.seen().size(), 1);
        QCOMPARE(watcher.seen().constFirst().title, QStringLiteral("Profile settings"));
        QCOMPARE(watcher.seen().constFirst().parentTitle, bench->window().windowTitle());
        QCOMPARE(status(), established(chip));
        QCOMPARE(loadButton()->defaultAction()->text(), QStringLiteral("Manual Re-&Load"));
        // Binding closes and opens the channel; loading by hand asks the chip nothing.
        QCOMPARE(bench->adapter(0).requests(mark).filter(QRegularExpression("^(WRITE|READ)")), QStringList());
    }

    // The face repeats the last kind of load.
    void manualLoadCancelledFromTheButton()
    {
        QVERIFY(bench->startChip(0, chip, image));
        ModalWatcher watcher;
        watcher.pressButton(QStringLiteral("Cancel"));

        loadButton()->click();
        QVERIFY(watcher.waitForAnswered(1));

        QCOMPARE(watcher.seen().constFirst().title, QStringLiteral("Profile settings"));
        QTRY_VERIFY(idleWithoutLoading());
        QVERIFY(bench->prompts.messages.isEmpty());
    }

    // A completion reported by a device bound earlier (its reload after a
    // write, say) loads that device, not the one bound last.
    void completionLoadsTheDeviceThatSignalled()
    {
        QVERIFY(bench->startChip(0, chip, image));
        triggerAutoLoad();
        QVERIFY(bench->waitLoaded(kLoadTimeoutMs));
        bench->stopAdapters();
        QVERIFY(bench->select(other));
        ModalWatcher watcher;
        watcher.pressButton(kClose);
        triggerAutoLoad();
        QVERIFY(idleWithoutLoading());

        QVERIFY(QMetaObject::invokeMethod(bench->device(chip)->qobject, "sig_PluginLoad_finished"));

        QVERIFY(tabsEnabled());
        QCOMPARE(status(), established(chip));
        QCOMPARE(label(QStringLiteral("label_zelttype"))->text(), chip.plugin.longname);
    }

    // The maker-access description a device may refuse to hand out: the page
    // stays empty, and the window says so besides the device's own reason.
    void descriptionRefused()
    {
        QVERIFY(bench->startChip(0, chip, image));
        bench->options.orvAccess = true;

        triggerAutoLoad();
        const bool loaded = bench->waitLoaded(kLoadTimeoutMs);
        bench->options.orvAccess = false;
        QVERIFY(loaded);

        QStringList shown;
        for (const Prompts::Message &message : qAsConst(bench->prompts.messages))
            shown << message.title + QLatin1Char('|') + message.text;
        if (chip.plugin.makerAccessError.isEmpty()) {
            QCOMPARE(shown, QStringList());
            QVERIFY(bench->model().rowCount() > 0);
            return;
        }
        QCOMPARE(shown, (QStringList{
                             QStringLiteral("Plugin error|") + chip.plugin.makerAccessError,
                             QStringLiteral("Plugin error|No EEPROM description of %1 could be read.\n"
                                            "The EEPROM page stays empty.")
                                 .arg(chip.plugin.longname)}));
        QCOMPARE(bench->model().rowCount(), 0);
    }

    // The adapter chosen is gone when it is to be opened: the device lists
    // the others and says nothing, so the window treats it as a cancel.
    void chosenAdapterVanished()
    {
        QVERIFY(bench->startChip(0, chip, image));
        QVERIFY(bench->startChip(1, chip, image));
        bench->prompts.whileChoosing = [this](const Prompts::ItemRequest &) { bench->adapter(0).stop(); };
        bench->prompts.answerItem(MainWindowBench::channelLabel(0));

        triggerAutoLoad();

        verifyOnlyError(QStringLiteral("Communication channel"),
                        QStringLiteral("A communication channel is required!\nDevice initialization has been "
                                       "interrupted."));
        QVERIFY(idleWithoutLoading());
    }
};

void TestLoading::verifyInterruptionBox(const ModalWatcher::Seen &box, bool skipOffered) const
{
    QCOMPARE(box.title, kInterruptionTitle);
    QCOMPARE(box.text, QStringLiteral("There was an interruption during Auto-Load procedure.\n"
                                      "Read the details for various hints."));
    QCOMPARE(box.detailedText,
             QStringLiteral("Restart software, apply %1 device and connect supported board before trying again!\n"
                            "Be aware of keeping PH input to ground level and VBA to supply level.\n"
                            "Also consider the high frequent LED blinking during Auto-Load.\n"
                            "Restart the computer, if error persists.")
                 .arg(chip.plugin.name));
    QStringList buttons{kTryAgain, kClose};
    if (skipOffered)
        buttons << kSkip;
    // The box also has its "Show Details..." button.
    QCOMPARE(withoutMnemonics(box.buttons).filter(QRegularExpression("^(?!Show Details)")),
             withoutMnemonics(buttons));
    QCOMPARE(box.defaultButton, kTryAgain);
    QCOMPARE(box.informativeText, skipOffered
                                      ? QStringLiteral("Let the software try to connect once more, or skip and set "
                                                       "profile manually.")
                                      : QStringLiteral("Let the software try to connect once more."));
}

void TestLoading::verifyOnlyError(const QString &title, const QString &text) const
{
    QCOMPARE(bench->prompts.messages.size(), 1);
    const Prompts::Message box = bench->prompts.messages.constFirst();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, text);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

VOLTARIS_TEST_ENTRY("loading")
{
    return runChipTest<TestLoading>(argc, argv);
}

#include "tst_loading.moc"
