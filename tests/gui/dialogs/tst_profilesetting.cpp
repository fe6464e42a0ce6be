/*
 * Tests the manual loading dialog over two kinds of device. One kind is the device objects of the
 * shipped plug-in files, reached through ShippedDevices. The other is a RecordingDevice that
 * counts settings requests and keeps every map it is asked to load. Data-driven slots get one row
 * per shipped chip, carried as a pointer into shippedChips(); that is why the pointer type is
 * declared as a metatype. Dialogs are heap-allocated and never deleted by the tests themselves.
 * cleanup() flushes the deferred deletions after every test function, and
 * modalOverItsParentAndFreedAfterClosing checks that a closed dialog is freed that way.
 */
#include "testregistry.h"
#include "dialogbench.h"
#include "dialogs/qtprofilesetting.h"
#include "host/pluginmanager.h"
#include "interfaces/idevice.h"
#include "logcapture.h"
#include "nulldevice.h"
#include "screenshot.h"
#include "shippedchips.h"
#include "shippeddevices.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// What one row of the dialog shows.
struct Row
{
    QString label;
    // Points into the dialog's layout, so it is usable only while the dialog lives.
    QComboBox *selector;
};

// The rows below the heading, the line and the device name, in layout order.
QList<Row> rows(const QtProfileSetting &dialog)
{
    // layout_Selections holds the heading, the line and the device name first, so rows start at
    // index 3. Each later item is taken to be a nested layout with a label at 0 and a combo box at
    // 1. For example, a device offering two settings gives five items and two rows.
    const auto *selections = dialog.findChild<QVBoxLayout *>(QStringLiteral("layout_Selections"));
    const int heading = 3;
    QList<Row> found;
    for (int i = heading; i < selections->count(); ++i) {
        const QLayout *row = selections->itemAt(i)->layout();
        found.append({qobject_cast<QLabel *>(row->itemAt(0)->widget())->text(),
                      qobject_cast<QComboBox *>(row->itemAt(1)->widget())});
    }
    return found;
}

QStringList items(const QComboBox *selector)
{
    QStringList texts;
    for (int i = 0; i < selector->count(); ++i)
        texts << selector->itemText(i);
    return texts;
}

QString labelText(const QtProfileSetting &dialog, const QString &name)
{
    return dialog.findChild<QLabel *>(name)->text();
}

void press(QtProfileSetting &dialog, QDialogButtonBox::StandardButton button)
{
    // findChild returns the first button box in the dialog; that box must hold the requested
    // button.
    dialog.findChild<QDialogButtonBox *>()->button(button)->click();
}

// Runs the deletions the dialogs asked for when they closed.
void settle()
{
    // deleteLater only marks a dialog for deletion. Sending the posted DeferredDelete events here
    // frees the dialog without entering an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList alternatorNumbers(const ShippedChip &chip)
{
    QStringList numbers;
    // One number per identifier set the plug-in carries, counting from 1. For example, three id
    // sets give "1", "2" and "3".
    for (int number = 1; number <= chip.plugin.ids.size(); ++number)
        numbers << QString::number(number);
    return numbers;
}

// A device that records what the dialog asks of it.
class RecordingDevice : public NullDevice
{
public:
    // Returned as it stands by get_device_map_settings; a test fills it before building a dialog.
    QMap<QString, QStringList> offered;
    QList<QMap<QString, QString>> loads;
    // Counts calls, so a test can prove the dialog asked for the settings only once.
    int settingsRequests = 0;

    QMap<QString, QStringList> get_device_map_settings() override
    {
        ++settingsRequests;
        return offered;
    }
    // Keeps every map in arrival order, so a test can check both what the dialog loaded and how
    // often.
    void load_manually(QMap<QString, QString> settings) override { loads.append(settings); }
};

} // namespace

// Lets a test data column carry a pointer to a shipped chip.
Q_DECLARE_METATYPE(const ShippedChip *)

// The manual loading dialog over each shipped device plug-in file, and over
// a recording device for what the plug-ins do not offer.
class TestProfileSetting : public QObject
{
    Q_OBJECT

private:
    // The dialog for the shipped chip's device, as the main window opens it.
    QtProfileSetting *openFor(const ShippedChip &chip, QWidget *parent = nullptr)
    {
        const QString &file = chip.plugin.file;
        // Design step 0, with the device object and plug-in file that ShippedDevices finds for the
        // chip's file.
        auto *dialog = new QtProfileSetting(ShippedDevices::deviceOf(file), ShippedDevices::fileOf(file), 0, parent);
        // QDialog::open returns at once and shows the dialog window-modal over its parent, so the
        // test keeps running while the dialog is up.
        dialog->open();
        return dialog;
    }

    static void addChipRows()
    {
        QTest::addColumn<const ShippedChip *>("chip");
        for (const ShippedChip &chip : shippedChips())
            QTest::newRow(qPrintable(chip.plugin.name)) << &chip;
    }

    std::unique_ptr<DialogBench> bench;

private slots:
    void initTestCase()
    {
        bench = std::make_unique<DialogBench>(DialogBench::WithPlugins);
        // Every shipped chip must have its file loaded; otherwise the per-chip rows would run over
        // missing devices.
        QCOMPARE(PluginManager::instance()->get_device_files().size(), shippedChips().size());
    }

    // QtTest calls cleanup after every test function and every data row, so no dialog outlives the
    // row that opened it.
    void cleanup() { settle(); }

    void rowsOfEachPlugin_data() { addChipRows(); }

    // The plug-in's name, then alternator number before LIN configuration,
    // each offering the device's values with the first one current.
    void rowsOfEachPlugin()
    {
        QFETCH(const ShippedChip *, chip);
        QPointer<QtProfileSetting> dialog = openFor(*chip);

        QCOMPARE(dialog->windowTitle(), QStringLiteral("Profile settings"));
        QCOMPARE(labelText(*dialog, "label"), QStringLiteral("Selection of required profile settings"));
        QCOMPARE(labelText(*dialog, "label_device_string"), chip->plugin.name);
        const QList<Row> shown = rows(*dialog);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).label, QStringLiteral("Alternator number:"));
        QCOMPARE(items(shown.at(0).selector), alternatorNumbers(*chip));
        QCOMPARE(shown.at(1).label, QStringLiteral("LIN configuration:"));
        QCOMPARE(items(shown.at(1).selector), chip->plugin.configurations);
        // Both selectors start on their first entry.
        for (const Row &row : shown)
            QCOMPARE(row.selector->currentIndex(), 0);
        dialog->reject();
    }

    void okLoadsTheChoices_data()
    {
        QTest::addColumn<const ShippedChip *>("chip");
        QTest::addColumn<bool>("lastValues");
        for (const ShippedChip &chip : shippedChips()) {
            QTest::addRow("%s untouched", qPrintable(chip.plugin.name)) << &chip << false;
            QTest::addRow("%s last values", qPrintable(chip.plugin.name)) << &chip << true;
        }
    }

    // OK logs the map and the device loads exactly that: the identifiers it
    // then uses are those of the chosen alternator.
    void okLoadsTheChoices()
    {
        QFETCH(const ShippedChip *, chip);
        QFETCH(bool, lastValues);
        QtProfileSetting *dialog = openFor(*chip);
        const QList<Row> shown = rows(*dialog);
        // With lastValues set, every selector moves to its last entry, so both the first and the
        // last value of each list reach the device.
        if (lastValues) {
            for (const Row &row : shown)
                row.selector->setCurrentIndex(row.selector->count() - 1);
        }
        // The choices are read before the press, so the expected log lines can be built from them.
        const QString alternator = shown.at(0).selector->currentText();
        const QString configuration = shown.at(1).selector->currentText();
        const QObject *device = ShippedDevices::deviceOf(chip->plugin.file)->qobject;
        // The device is reached only as a QObject here, so the signals are named by SIGNAL
        // strings.
        QSignalSpy started(device, SIGNAL(sig_progress_Preloading_start()));
        QSignalSpy finished(device, SIGNAL(sig_PluginLoad_finished()));
        QSignalSpy failed(device, SIGNAL(sig_PluginLoad_failed()));
        LogCapture log;

        press(*dialog, QDialogButtonBox::Ok);

        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // The expected text follows QMap's debug output, with keys in sorted order: "Alternator
        // number", then "LIN configuration", then the lower-case "version". version carries the
        // design step 0 that openFor passes.
        QCOMPARE(log.containing("Manual device loading:"),
                 QStringList(QStringLiteral("Manual device loading: QMap((\"Alternator number\", \"%1\")"
                                            "(\"LIN configuration\", \"%2\")(\"version\", \"0\"))")
                                 .arg(alternator, configuration)));
        // The spies are read right after the click without waiting, so the preload start and the
        // load finish must both happen during the click.
        QCOMPARE(started.size(), 1);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(failed.size(), 0);
        // Alternator numbers count from 1 and id sets from 0. For example, alternator "2" picks
        // ids.at(1), whose first two entries are expected as the RX and TX ids.
        const QVector<int> ids = chip->plugin.ids.at(alternator.toInt() - 1);
        QCOMPARE(log.containing("Using RX Id:"),
                 QStringList(QStringLiteral("Using RX Id: %1 , TX Id: %2").arg(ids.at(0)).arg(ids.at(1))));
    }

    void cancelLoadsNothing_data() { addChipRows(); }

    void cancelLoadsNothing()
    {
        QFETCH(const ShippedChip *, chip);
        QtProfileSetting *dialog = openFor(*chip);
        QSignalSpy rejected(dialog, &QDialog::rejected);
        QSignalSpy started(ShippedDevices::deviceOf(chip->plugin.file)->qobject,
                           SIGNAL(sig_progress_Preloading_start()));
        LogCapture log;

        press(*dialog, QDialogButtonBox::Cancel);

        QCOMPARE(rejected.size(), 1);
        QCOMPARE(started.size(), 0);
        // Cancel must not log a manual load either.
        QVERIFY(log.containing("Manual device loading:").isEmpty());
    }

    // Closing the window is a Cancel; neither asks the device for anything
    // beyond the settings it offers.
    void closingCallsNoDeviceOperation()
    {
        RecordingDevice device;
        // The QMap keeps its keys sorted, whatever order they are written in here.
        device.offered = {{"LIN configuration", {"A", "B"}}, {"Alternator number", {"1", "2"}}};
        auto *dialog = new QtProfileSetting(&device, QString(), 0);
        dialog->open();
        QSignalSpy rejected(dialog, &QDialog::rejected);

        dialog->close();

        QCOMPARE(rejected.size(), 1);
        // Exactly one settings request, made while the dialog was built and opened.
        QCOMPARE(device.settingsRequests, 1);
        QVERIFY(device.loads.isEmpty());
    }

    // Rows follow the names' order whatever the device's; the design step
    // goes in decimal; a device without settings gets the step alone.
    void mapHandedToTheDevice_data()
    {
        // The maps travel as QVariantMap; the test turns them back into the device's string map
        // types.
        QTest::addColumn<QVariantMap>("offered");
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QVariantMap>("loaded");

        QTest::newRow("two settings, step 0")
            << QVariantMap{{"LIN configuration", QStringList{"VDAA", "VDAB"}},
                           {"Alternator number", QStringList{"1", "2"}}}
            << 0 << QStringList{"Alternator number:", "LIN configuration:"}
            << QVariantMap{{"Alternator number", "1"}, {"LIN configuration", "VDAA"}, {"version", "0"}};
        // The step is handed over as the decimal text "12".
        QTest::newRow("design step 12") << QVariantMap{{"Alternator number", QStringList{"2"}}} << 12
                                        << QStringList{"Alternator number:"}
                                        << QVariantMap{{"Alternator number", "2"}, {"version", "12"}};
        // With nothing offered, no rows are shown and the loaded map holds only version.
        QTest::newRow("no settings") << QVariantMap{} << 3 << QStringList{}
                                     << QVariantMap{{"version", "3"}};
    }

    void mapHandedToTheDevice()
    {
        QFETCH(QVariantMap, offered);
        QFETCH(int, step);
        QFETCH(QStringList, labels);
        QFETCH(QVariantMap, loaded);
        RecordingDevice device;
        for (auto it = offered.cbegin(); it != offered.cend(); ++it)
            device.offered.insert(it.key(), it.value().toStringList());
        // quint8 narrows the step to one byte; the rows use 3 and 12 besides 0, all within range.
        auto *dialog = new QtProfileSetting(&device, QString(), quint8(step));
        dialog->open();

        QStringList shown;
        for (const Row &row : rows(*dialog))
            shown << row.label;
        QCOMPARE(shown, labels);
        press(*dialog, QDialogButtonBox::Ok);

        QCOMPARE(device.loads.size(), 1);
        QMap<QString, QString> expected;
        for (auto it = loaded.cbegin(); it != loaded.cend(); ++it)
            expected.insert(it.key(), it.value().toString());
        QCOMPARE(device.loads.constFirst(), expected);
    }

    void unknownKeyLeavesTheNameEmpty()
    {
        RecordingDevice device;
        // A path that no shipped plug-in has. The dialog is only built, never opened, and its
        // device-name label stays empty.
        auto *dialog = new QtProfileSetting(&device, QStringLiteral("/nowhere/libpluginNone.so"), 0);

        QCOMPARE(labelText(*dialog, "label_device_string"), QString());
        dialog->reject();
    }

    // Each dialog hands over its own choices, once.
    void twoDialogsForOneDevice()
    {
        RecordingDevice device;
        device.offered = {{"Alternator number", {"1", "2"}}};
        auto *first = new QtProfileSetting(&device, QString(), 0);
        auto *second = new QtProfileSetting(&device, QString(), 0);
        first->open();
        second->open();
        // Only the second dialog's selector moves to "2". Pressing second before first shows that
        // each dialog hands over its own current choice, in press order.
        rows(*second).at(0).selector->setCurrentIndex(1);

        press(*second, QDialogButtonBox::Ok);
        press(*first, QDialogButtonBox::Ok);

        QCOMPARE(device.loads.size(), 2);
        QCOMPARE(device.loads.at(0).value("Alternator number"), QStringLiteral("2"));
        QCOMPARE(device.loads.at(1).value("Alternator number"), QStringLiteral("1"));
    }

    // Opened over the main window it blocks that window; once closed it is
    // freed, but not before the opener's own slots have seen it close.
    void modalOverItsParentAndFreedAfterClosing()
    {
        QMainWindow window;
        RecordingDevice device;
        device.offered = {{"Alternator number", {"1", "2"}}};
        // QPointer turns null once the dialog is deleted, which is how the checks below see that
        // it was freed.
        QPointer<QtProfileSetting> dialog = new QtProfileSetting(&device, QString(), 0, &window);
        dialog->open();
        QCOMPARE(dialog->parentWidget(), &window);
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        bool aliveWhenFinished = false;
        // The lambda reads the QPointer when finished is emitted, so it records whether the dialog
        // still existed at that moment.
        connect(dialog, &QDialog::finished, this, [&] { aliveWhenFinished = !dialog.isNull(); });

        press(*dialog, QDialogButtonBox::Ok);

        QVERIFY(aliveWhenFinished);
        // The dialog is still alive after the click returns, because its deletion waits for the
        // posted events.
        QVERIFY(dialog);
        QCOMPARE(device.loads.size(), 1);
        settle();
        QVERIFY(!dialog);
    }

    void screenshot()
    {
        // Uses the first shipped chip, so shippedChips() must not be empty.
        const ShippedChip &chip = shippedChips().constFirst();
        QtProfileSetting *dialog = openFor(chip);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(!saveScreenshot(dialog, QStringLiteral("manual-loading-dialog")).isEmpty());
        dialog->reject();
    }
};

VOLTARIS_TEST_MAIN("profilesetting", TestProfileSetting)
#include "tst_profilesetting.moc"
