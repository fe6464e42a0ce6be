/*
 * Drives the settings dialog against a settings store that init clears before each test, and
 * checks what the widgets show and what the store holds after construction and after each widget
 * change. A test writes keys with preset, builds the dialog with open, then reads back through
 * stored. stored opens a fresh QSettings on each call, so every check sees the store as the dialog
 * left it. File choosers and message boxes go through a ScriptedPrompts recorder made new for each
 * test. A test scripts the answer before it clicks, then inspects the requests and messages that
 * were recorded.
 */
#include "testregistry.h"
#include "dialogs/qtsettingsdialog.h"
#include "findpart.h"
#include "host/applicationidentity.h"
#include "host/logsetup.h"
#include "isolatedsettings.h"
#include "screenshot.h"
#include "scriptedprompts.h"
#include "testfiles.h"

#include <QComboBox>
#include <QDial>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A key that was never written gives an invalid QVariant, whose toString is empty; the table rows
// rely on this to check that a key was left alone.
QVariant stored(const QString &key)
{
    return QSettings().value(key);
}

// Must run before open(), because the dialog reads the store when it is constructed; keys that are
// not listed stay as they were.
void preset(const QVariantMap &values)
{
    QSettings settings;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
}

// What a widget shows, as text: a label or a text line its text, a box or
// dial its value, a selector its current index.
QString shown(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return line->text();
    if (auto *box = qobject_cast<const QSpinBox *>(widget))
        return QString::number(box->value());
    if (auto *selector = qobject_cast<const QComboBox *>(widget))
        return QString::number(selector->currentIndex());
    if (auto *dial = qobject_cast<const QDial *>(widget))
        return QString::number(dial->value());
    // A null pointer from a misspelt widget name also ends here, because qobject_cast of null
    // gives null, so the comparison fails instead of crashing.
    return QStringLiteral("<not a known widget>");
}

// Store key of the debug log path, shared by the set and reset tests.
const QString debuglogKey = QStringLiteral("Log/Debuglog_filepath");
// Preset before the chooser runs, so a rejected or cancelled choice shows up as this path still
// being stored and shown.
const QString previousLogPath = QStringLiteral("/previous/voltaris.log");

} // namespace

// The settings dialog edits the store directly: construction loads every key
// through the widgets' change handlers, each change is written at once.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

private:
    // Dereferences dialog, so it is valid only after open() in the same test.
    template <typename T>
    T *widget(const QString &name) const
    {
        return findPart<T>(*dialog, name);
    }

    // Null while no warning is shown, so tests use its presence as the warning check.
    QLabel *infoBox() const { return dialog->findChild<QLabel *>(QStringLiteral("label_InfoBox")); }

    // Replaces any earlier dialog; call it after preset so construction loads the preset keys.
    void open() { dialog = std::make_unique<QtSettingsDialog>(); }

    // Made once for the whole run and cleared in init, so each test starts from an empty store.
    std::unique_ptr<IsolatedSettings> settings;
    // Recreated in init so recorded file requests and messages never carry over between tests.
    std::unique_ptr<ScriptedPrompts> scripted;
    // Reset in cleanup before scripted, so the dialog goes away before the recorder it may still
    // use.
    std::unique_ptr<QtSettingsDialog> dialog;

private slots:
    void initTestCase()
    {
        // Default QSettings objects take the application identity, so it is applied before the
        // isolated store is set up.
        applyApplicationIdentity();
        settings = std::make_unique<IsolatedSettings>(IsolatedSettings::KeepIdentity());
    }

    void init()
    {
        settings->clear();
        scripted = std::make_unique<ScriptedPrompts>();
    }

    void cleanup()
    {
        dialog.reset();
        scripted.reset();
    }

    // Stored values the widgets cannot show as they are, and what the store
    // holds after construction.
    void storedValuesAtConstruction_data()
    {
        QTest::addColumn<QVariantMap>("before");
        // Maps a widget name to the text that shown() should return for it.
        QTest::addColumn<QVariantMap>("widgets");
        QTest::addColumn<QVariantMap>("after");      // an invalid value: no entry
        // Whether the info label exists after construction.
        QTest::addColumn<bool>("warning");

        // 12345 is not a dial rate, so the dial goes to position 0, the label shows 9600 bps, 9600
        // is stored, and Tpresynch9600 reads 2 although it was never preset.
        QTest::newRow("baud rate off the dial") << QVariantMap{{"Communication/Baudrate", 12345}}
            << QVariantMap{{"dialBaudrate", "0"}, {"labelBaudrate", "9600 bps"}}
            << QVariantMap{{"Communication/Baudrate", 9600}, {"Communication/Tpresynch9600", 2}} << false;
        // 7 matches no selector entry, so the selector shows -1 while the stored 7 is kept and no
        // warning appears.
        QTest::newRow("synch break 7") << QVariantMap{{"Communication/Synchbreak", 7}}
            << QVariantMap{{"comboBox_SynchBreak", "-1"}}
            << QVariantMap{{"Communication/Synchbreak", 7}} << false;
        // Like 7, 256 shows as -1 and is kept, but this value brings up the warning.
        QTest::newRow("synch break 256") << QVariantMap{{"Communication/Synchbreak", 256}}
            << QVariantMap{{"comboBox_SynchBreak", "-1"}}
            << QVariantMap{{"Communication/Synchbreak", 256}} << true;
        // 0 selects the first entry, the OS timer, and that choice warns.
        QTest::newRow("synch break by OS timer") << QVariantMap{{"Communication/Synchbreak", 0}}
            << QVariantMap{{"comboBox_SynchBreak", "0"}}
            << QVariantMap{{"Communication/Synchbreak", 0}} << true;
        // 150 is above the box maximum of 99, so the box clamps and writes 99 back under the 19200
        // key, which is used when no rate is preset.
        QTest::newRow("T_presend 150") << QVariantMap{{"Communication/Tpresend19200", 150}}
            << QVariantMap{{"spinBox_Tpresend", "99"}}
            << QVariantMap{{"Communication/Tpresend19200", 99}} << false;
        QTest::newRow("T_presynch 300") << QVariantMap{{"Communication/Tpresynch19200", 300}}
            << QVariantMap{{"spinBox_Tpresynch", "255"}}
            << QVariantMap{{"Communication/Tpresynch19200", 255}} << false;
        // With the rate at 14400 the dial sits at position 2 and the clamped 255 goes to the 14400
        // key; the 19200 key must stay unwritten.
        QTest::newRow("T_synchwait 300 at 14400")
            << QVariantMap{{"Communication/Baudrate", 14400}, {"Communication/Tsynchwait14400", 300}}
            << QVariantMap{{"dialBaudrate", "2"}, {"spinBox_Tsynchwait", "255"}}
            << QVariantMap{{"Communication/Tsynchwait14400", 255}, {"Communication/Tsynchwait19200", QVariant()}}
            << false;
        // The 64-bit value is above the box maximum, so the box shows the maximum and writes it
        // back.
        QTest::newRow("new file threshold beyond 32 bits")
            << QVariantMap{{"Log/Linlog-Newfile", Q_INT64_C(5000000000)}}
            << QVariantMap{{"spinBox_Newfile", "429496729"}}
            << QVariantMap{{"Log/Linlog-Newfile", 429496729}} << false;
        // Hex0x maps to index 2 and is kept unchanged.
        QTest::newRow("data format Hex") << QVariantMap{{"Log/Linlog-Dataformat", "Hex0x"}}
            << QVariantMap{{"comboBox_linlog_outputformat", "2"}}
            << QVariantMap{{"Log/Linlog-Dataformat", "Hex0x"}} << false;
        // Lower-case hex matches no entry and the selector falls to index 0, yet the store keeps
        // hex rather than the Dec that index 0 writes when chosen.
        QTest::newRow("data format in lower case") << QVariantMap{{"Log/Linlog-Dataformat", "hex"}}
            << QVariantMap{{"comboBox_linlog_outputformat", "0"}}
            << QVariantMap{{"Log/Linlog-Dataformat", "hex"}} << false;
        // A custom template shows unchanged and stays stored.
        QTest::newRow("own output template") << QVariantMap{{"QuickRun/EEPROM-read-output-format", "%id%"}}
            << QVariantMap{{"lineEdit_eeprom_read_outformat", "%id%"}}
            << QVariantMap{{"QuickRun/EEPROM-read-output-format", "%id%"}} << false;
    }

    void storedValuesAtConstruction()
    {
        QFETCH(QVariantMap, before);
        QFETCH(QVariantMap, widgets);
        QFETCH(QVariantMap, after);
        QFETCH(bool, warning);
        // Preset first: the expected values are what construction makes of these keys.
        preset(before);

        open();

        for (auto it = widgets.cbegin(); it != widgets.cend(); ++it)
            QCOMPARE(shown(widget<QWidget>(it.key())), it.value().toString());
        // An expected invalid QVariant compares as the empty string, so such an entry asserts that
        // the key was never written.
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            QCOMPARE(stored(it.key()).toString(), it.value().toString());
        QCOMPARE(infoBox() != nullptr, warning);
    }

    // Every number box: its range, step and suffix, and the key a change goes to.
    void numberBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("key");

        // With no rate preset, the timing boxes write under the 19200 keys.
        QTest::newRow("T_presynch") << "spinBox_Tpresynch" << 0 << 255 << 1 << " ms" << "Communication/Tpresynch19200";
        QTest::newRow("T_synchwait") << "spinBox_Tsynchwait" << 0 << 255 << 1 << " ms"
                                     << "Communication/Tsynchwait19200";
        QTest::newRow("T_presend") << "spinBox_Tpresend" << 0 << 99 << 1 << " ms" << "Communication/Tpresend19200";
        QTest::newRow("T_receive") << "spinBox_Treceive" << 0 << 65000 << 1 << " ms" << "Communication/Treceive19200";
        // Block size steps in 64s from 64, so the writes checked below are 128 and then 65536.
        QTest::newRow("block size") << "spinBox_Blocksize" << 64 << 65536 << 64 << " bytes" << "USB/Blocksize";
        QTest::newRow("latency") << "spinBox_Latency" << 1 << 255 << 1 << " ms" << "USB/Latency";
        QTest::newRow("bulk write") << "spinBox_Bulkwrite" << 1 << 65535 << 1 << " lines" << "Log/Linlog-Bulkwrite";
        QTest::newRow("new file") << "spinBox_Newfile" << 1 << 429496729 << 1 << " lines" << "Log/Linlog-Newfile";
    }

    void numberBoxes()
    {
        QFETCH(QString, box);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, step);
        QFETCH(QString, suffix);
        QFETCH(QString, key);
        open();
        auto *spin = widget<QSpinBox>(box);
        QCOMPARE(spin->minimum(), minimum);
        QCOMPARE(spin->maximum(), maximum);
        QCOMPARE(spin->singleStep(), step);
        QCOMPARE(spin->suffix(), suffix);

        // Two writes, one step above the minimum and then the maximum, check both the step and the
        // upper bound. For latency that is 2, then 255.
        spin->setValue(minimum + step);
        QCOMPARE(stored(key).toInt(), minimum + step);
        spin->setValue(maximum);
        QCOMPARE(stored(key).toInt(), maximum);
    }

    void fixedControls()
    {
        open();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Settings"));
        // Four positions, 0 to 3; the tests here map 0 to 9600 bps and 2 to 14400 bps.
        QCOMPARE(widget<QDial>("dialBaudrate")->maximum(), 3);
        QVERIFY(!widget<QPushButton>("pushButton_TuneUSB")->isEnabled());
        const QStringList formats{"Decimal values", "Hex values (raw string)", "Hex values ('0x' prepended)"};
        auto *selector = widget<QComboBox>("comboBox_linlog_outputformat");
        for (int i = 0; i < formats.size(); ++i)
            QCOMPARE(selector->itemText(i), formats.at(i));
        // The tool tip points at a resource image, and the next line checks that this image
        // actually loads.
        QVERIFY(widget<QSpinBox>("spinBox_Treceive")->toolTip().contains(":/res/Timer_Overview.png"));
        QVERIFY(!QImage(QStringLiteral(":/res/Timer_Overview.png")).isNull());
    }

    void dataFormatSelector()
    {
        open();
        auto *selector = widget<QComboBox>("comboBox_linlog_outputformat");
        const QStringList stores{"Dec", "Hex", "Hex0x"};
        // Each index after the first differs from the one before, so every call fires the change
        // handler; an index selects its expected string, for example 2 gives Hex0x.
        for (int index : {1, 2, 0}) {
            selector->setCurrentIndex(index);
            QCOMPARE(stored("Log/Linlog-Dataformat").toString(), stores.at(index));
        }
    }

    // The rate is stored before the timings of the new rate load, so their
    // handlers write under the new rate's keys and the old set stays.
    void dialStoresTheRateBeforeLoadingItsTimings()
    {
        // Only the 9600 timing set is preset; the 19200 keys hold whatever construction wrote at
        // the default rate.
        preset({{"Communication/Tpresynch9600", 7}, {"Communication/Tsynchwait9600", 9},
                {"Communication/Tpresend9600", 50}, {"Communication/Treceive9600", 20}});
        open();
        // Attached after construction, so only the dial turn is counted.
        QSignalSpy announced(dialog.get(), &QtSettingsDialog::sig_send_baudrate);

        widget<QDial>("dialBaudrate")->setValue(0);

        QCOMPARE(stored("Communication/Baudrate").toUInt(), 9600u);
        QCOMPARE(widget<QLabel>("labelBaudrate")->text(), QStringLiteral("9600 bps"));
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.at(0).at(0).value<quint32>(), 9600u);
        const QStringList boxes{"spinBox_Tpresynch", "spinBox_Tsynchwait", "spinBox_Tpresend", "spinBox_Treceive"};
        const QStringList prefixes{"Tpresynch", "Tsynchwait", "Tpresend", "Treceive"};
        const QList<int> loaded{7, 9, 50, 20};
        // What the 19200 keys hold after construction from an empty store; turning the dial must
        // not overwrite them.
        const QList<int> untouched{2, 2, 0, 8};
        for (int i = 0; i < boxes.size(); ++i) {
            QCOMPARE(widget<QSpinBox>(boxes.at(i))->value(), loaded.at(i));
            QCOMPARE(stored("Communication/" + prefixes.at(i) + "9600").toInt(), loaded.at(i));
            QCOMPARE(stored("Communication/" + prefixes.at(i) + "19200").toInt(), untouched.at(i));
        }
    }

    void timingAfterTurningTheDialGoesToTheNewRate()
    {
        open();
        // Position 2 is 14400 bps, so the next timing change lands under Treceive14400 while
        // Treceive19200 keeps its 8.
        widget<QDial>("dialBaudrate")->setValue(2);
        widget<QSpinBox>("spinBox_Treceive")->setValue(12);
        QCOMPARE(stored("Communication/Treceive14400").toInt(), 12);
        QCOMPARE(stored("Communication/Treceive19200").toInt(), 8);
        QCOMPARE(widget<QLabel>("labelBaudrate")->text(), QStringLiteral("14400 bps"));
    }

    void osTimerDisablesTheBreakWaitsAndWarns()
    {
        open();
        auto *mode = widget<QComboBox>("comboBox_SynchBreak");
        auto *presynch = widget<QSpinBox>("spinBox_Tpresynch");
        auto *synchwait = widget<QSpinBox>("spinBox_Tsynchwait");
        QCOMPARE(mode->itemText(0), QStringLiteral("OS Timer"));
        QCOMPARE(mode->itemText(1), QStringLiteral("Baudrated"));
        // An empty store shows no warning.
        QVERIFY(!infoBox());

        mode->setCurrentIndex(0);
        QCOMPARE(stored("Communication/Synchbreak").toInt(), 0);
        QVERIFY(!presynch->isEnabled());
        QVERIFY(!synchwait->isEnabled());
        QVERIFY(infoBox());
        QCOMPARE(infoBox()->text(),
                 QStringLiteral("Please be aware of using baudrate above 4800bauds with OS Timer selected.\n"
                                "The Teskar Board is designed for high values with Baudrated Synch-Breaks only."));
        QCOMPARE(infoBox()->font().weight(), 87);
        // A single label by this name, so the label that infoBox's findChild returns is the one
        // checked above.
        QCOMPARE(dialog->findChildren<QLabel *>(QStringLiteral("label_InfoBox")).size(), 1);

        // Shown only for the screenshot; the state checks need no exposed window.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(!saveScreenshot(dialog.get(), QStringLiteral("settings-dialog")).isEmpty());

        // Switching back to index 1 re-enables both boxes and removes the label again.
        mode->setCurrentIndex(1);
        QCOMPARE(stored("Communication/Synchbreak").toInt(), 1);
        QVERIFY(presynch->isEnabled());
        QVERIFY(synchwait->isEnabled());
        QVERIFY(!infoBox());
    }

    void outputTemplateStoredAtEveryKeystroke()
    {
        open();
        auto *line = widget<QLineEdit>("lineEdit_eeprom_read_outformat");
        // Emptied first, so each keystroke builds the expected text from nothing.
        line->clear();
        for (const QString typed : {"a", "ab", "abc"}) {
            // Types only the last character, so the line reads a, then ab, then abc, and each
            // keystroke must be stored at once.
            QTest::keyClick(line, typed.back().toLatin1());
            QCOMPARE(stored("QuickRun/EEPROM-read-output-format").toString(), typed);
        }
    }

    void setLogPath_data()
    {
        QTest::addColumn<QString>("chosen");         // below a temporary folder; empty: cancelled
        QTest::addColumn<bool>("exists");            // the chosen file exists with content
        QTest::addColumn<bool>("accepted");

        QTest::newRow("new file") << "debug.log" << false << true;
        QTest::newRow("existing file keeps its content") << "kept.log" << true << true;
        // The subfolder is never created, so the write check fails with the system's no-such-file
        // reason.
        QTest::newRow("folder missing") << "missing/debug.log" << false << false;
        // The scripted chooser answers with an empty path, as a cancel does.
        QTest::newRow("cancelled") << "" << false << false;
    }

    void setLogPath()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, exists);
        QFETCH(bool, accepted);
        // New per data row and removed when the test returns.
        QTemporaryDir folder;
        // A cancelled row keeps an empty path instead of the folder's own path.
        const QString path = chosen.isEmpty() ? QString() : folder.filePath(chosen);
        if (exists)
            TestFiles::write(path, "earlier lines\n");
        preset({{debuglogKey, previousLogPath}});
        open();
        // The answer must be scripted before the click that asks for it.
        scripted->answerFile(path);

        widget<QAbstractButton>("toolButton_logpath")->click();

        QCOMPARE(scripted->fileRequests.size(), 1);
        const Prompts::FileRequest request = scripted->fileRequests.constFirst();
        QCOMPARE(request.mode, Prompts::FileRequest::Save);
        QCOMPARE(request.title, QStringLiteral("Select Debug Log Location"));
        QCOMPARE(request.filter, QStringLiteral("Log File (*.log)\nAll Files (*.*)"));
        QCOMPARE(request.defaultSuffix, QStringLiteral("log"));
        QVERIFY(request.detailView);
        QVERIFY(request.anyFile);
        // The first documents location, or an empty string when the system reports none.
        QCOMPARE(request.directory, QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0));

        // Rejected and cancelled rows both keep the preset path in the store and in the label.
        const QString kept = accepted ? path : previousLogPath;
        QCOMPARE(stored(debuglogKey).toString(), kept);
        QCOMPARE(widget<QLabel>("label_Debuglog_path")->text(), kept);
        // Choosing an existing file must not truncate it.
        if (exists)
            QCOMPARE(TestFiles::read(path), QByteArray("earlier lines\n"));
        // A cancel records no message at all.
        if (chosen.isEmpty()) {
            QVERIFY(scripted->messages.isEmpty());
            return;
        }
        QCOMPARE(scripted->messages.size(), 1);
        const Prompts::Message message = scripted->messages.constFirst();
        QCOMPARE(message.title, QStringLiteral("Voltaris"));
        QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        if (accepted) {
            QCOMPARE(message.icon, QMessageBox::Information);
            QCOMPARE(message.text, QStringLiteral("Setting a new Debug Log location requires the application to "
                                                  "be restarted to apply this setting."));
        } else {
            QCOMPARE(message.icon, QMessageBox::Warning);
            // The warning quotes the chosen path followed by the system's reason.
            QCOMPARE(message.text, QStringLiteral("No write access on file %1: No such file or directory").arg(path));
        }
    }

    // Also when the stored path already is the default one.
    void resetLogPath_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("another path") << previousLogPath;
        // Even when nothing changes, the reset stores the default again and still gives the
        // restart notice.
        QTest::newRow("the default path") << defaultLogFilePath();
    }

    void resetLogPath()
    {
        QFETCH(QString, before);
        preset({{debuglogKey, before}});
        open();
        QCOMPARE(widget<QLabel>("label_Debuglog_path")->text(), before);

        widget<QAbstractButton>("toolButton_reset_logpath")->click();

        QCOMPARE(stored(debuglogKey).toString(), defaultLogFilePath());
        QCOMPARE(widget<QLabel>("label_Debuglog_path")->text(), defaultLogFilePath());
        // One notice in both rows, including when the path was already the default.
        QCOMPARE(scripted->messages.size(), 1);
        QCOMPARE(scripted->messages.constFirst().icon, QMessageBox::Information);
        QCOMPARE(scripted->messages.constFirst().title, QStringLiteral("Voltaris"));
        QCOMPARE(scripted->messages.constFirst().text,
                 QStringLiteral("Resetting a new Debug Log location requires the application to be restarted to "
                                "apply this setting."));
    }
};

VOLTARIS_TEST_MAIN("settingsdialog", TestSettingsDialog)
#include "tst_settingsdialog.moc"
