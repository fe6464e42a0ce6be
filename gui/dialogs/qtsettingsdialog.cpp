/*
 * Shows and edits the persistent communication, USB, log and quick-run settings. Values are stored
 * as their controls change, each through a fresh QSettings in its own group, and the destructor
 * only syncs them. Timings are kept per baud rate: they are loaded for the dial's rate but written
 * under the stored rate's key, so the rate is always stored before its timings load. A warning box
 * appears while the stored synch-break mode is the OS timer.
 */
#include "dialogs/qtsettingsdialog.h"

#include "host/logsetup.h"
#include "interfaces/settings_keys.h"
#include "services/guiresources.h"
#include "services/prompts.h"
#include "ui_qtsettingsdialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>

#include <climits>

namespace {

namespace Communication = SettingsKeys::Communication;
namespace Usb = SettingsKeys::Usb;
namespace Log = SettingsKeys::Log;
namespace QuickRun = SettingsKeys::QuickRun;

// The data-format selector's entries, as the LIN frame log reads them.
const QStringList dataFormats{QStringLiteral("Dec"), QStringLiteral("Hex"), QStringLiteral("Hex0x")};

// QSettings objects of one process share their data, so a fresh object here sees what store wrote
// earlier.
QVariant storedValue(const QString &group, const QString &key, const QVariant &fallback)
{
    QSettings settings;
    settings.beginGroup(group);
    return settings.value(key, fallback);
}

void store(const QString &group, const QString &key, const QVariant &value)
{
    QSettings settings;
    settings.beginGroup(group);
    settings.setValue(key, value);
}

// A stored number as a number box takes it: any value fits, the box then
// clamps it into its own range.
int boxValue(const QVariant &stored)
{
    // For example, a stored 5000000000 is cut to INT_MAX, and a text that is not a number reads as
    // 0.
    return static_cast<int>(qBound<qint64>(INT_MIN, stored.toLongLong(), INT_MAX));
}

quint32 storedBaudrate()
{
    return storedValue(Communication::group, Communication::baudrate, Communication::defaultBaudrate).toUInt();
}

} // namespace

QtSettingsDialog::QtSettingsDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::QtSettingsDialog)
{
    initGuiResources();
    // The slots are connected by name here, before anything is loaded.
    ui->setupUi(this);
    // The dial gets exactly the list's positions before loading, so loadBaudrate's setValue is not
    // clamped to the form's range.
    ui->dialBaudrate->setMaximum(static_cast<int>(baudrates.size()) - 1);

    loadBaudrate();
    loadSynchBreak();
    loadTimings(baudrates.at(ui->dialBaudrate->value()));
    loadUsb();
    loadLog();
    loadQuickRun();
    // Shows the stored debug log path, or the default path when none is stored.
    showDebugLogPath(storedValue(Log::group, Log::debuglogFilepath, defaultLogFilePath()).toString());
}

QtSettingsDialog::~QtSettingsDialog()
{
    // sync writes everything the handlers stored to permanent storage before the form is deleted.
    QSettings().sync();
    delete ui;
}

// A stored rate that is not on the dial leaves the dial on its first
// position, whose rate is then stored.
void QtSettingsDialog::loadBaudrate()
{
    ui->dialBaudrate->setValue(0);
    const quint32 stored = storedBaudrate();
    // If the list held a rate twice, the last matching position would win, since the loop does not
    // stop at a match.
    for (size_t position = 0; position < baudrates.size(); ++position) {
        if (baudrates.at(position) == stored)
            ui->dialBaudrate->setValue(static_cast<int>(position));
    }
    const quint32 baudrate = baudrates.at(ui->dialBaudrate->value());
    showBaudrate(baudrate);
    emit sig_send_baudrate(baudrate);
    // Stored before the constructor's loadTimings runs, so the values the spin box handlers write
    // back land under this rate's keys.
    store(Communication::group, Communication::baudrate, baudrate);
}

// A stored mode other than 0 or 1 leaves the selector without an entry and
// is not rewritten.
void QtSettingsDialog::loadSynchBreak()
{
    const int mode = storedValue(Communication::group, Communication::synchbreak,
                                 Communication::defaultSynchbreak).toInt();
    // Selecting the current index again emits no signal, so the handler is called directly to set
    // the spin boxes and the info box for the stored mode.
    ui->comboBox_SynchBreak->setCurrentIndex(mode);
    on_comboBox_SynchBreak_currentIndexChanged(mode);
}

void QtSettingsDialog::loadTimings(quint32 baudrate)
{
    // Each box's setValue fires its handler, which writes the loaded value back under the stored
    // rate's key.
    auto load = [baudrate](QSpinBox *box, const QString &prefix, int fallback) {
        box->setValue(boxValue(storedValue(Communication::group, Communication::timingKey(prefix, baudrate),
                                           fallback)));
    };
    load(ui->spinBox_Tpresynch, Communication::tpresynchPrefix, Communication::defaultTpresynch);
    load(ui->spinBox_Tsynchwait, Communication::tsynchwaitPrefix, Communication::defaultTsynchwait);
    load(ui->spinBox_Tpresend, Communication::tpresendPrefix, Communication::defaultTpresend);
    load(ui->spinBox_Treceive, Communication::treceivePrefix, Communication::defaultTreceive);
}

void QtSettingsDialog::loadUsb()
{
    ui->spinBox_Blocksize->setValue(boxValue(storedValue(Usb::group, Usb::blocksize, Usb::defaultBlocksize)));
    ui->spinBox_Latency->setValue(boxValue(storedValue(Usb::group, Usb::latency, Usb::defaultLatency)));
}

// A stored data format other than the three texts leaves the selector as it
// is and is not rewritten.
void QtSettingsDialog::loadLog()
{
    ui->spinBox_Bulkwrite->setValue(
        boxValue(storedValue(Log::group, Log::linlogBulkwrite, Log::defaultLinlogBulkwrite)));
    ui->spinBox_Newfile->setValue(boxValue(storedValue(Log::group, Log::linlogNewfile, Log::defaultLinlogNewfile)));
    // The selector's positions follow dataFormats, so a text's index is also its entry.
    const int format = dataFormats.indexOf(
        storedValue(Log::group, Log::linlogDataformat, Log::defaultLinlogDataformat).toString());
    if (format >= 0)
        ui->comboBox_linlog_outputformat->setCurrentIndex(format);
}

void QtSettingsDialog::loadQuickRun()
{
    ui->lineEdit_eeprom_read_outformat->setText(
        storedValue(QuickRun::group, QuickRun::eepromReadOutputFormat, QuickRun::defaultEepromReadOutputFormat)
            .toString());
}

QString QtSettingsDialog::baudrateText(quint32 baudrate)
{
    return QStringLiteral("%1 bps").arg(baudrate);
}

void QtSettingsDialog::showBaudrate(quint32 baudrate)
{
    ui->labelBaudrate->setText(baudrateText(baudrate));
}

void QtSettingsDialog::showDebugLogPath(const QString &path)
{
    ui->label_Debuglog_path->setText(path);
}

void QtSettingsDialog::writeTiming(const QString &prefix, int value)
{
    // Keyed by the stored rate rather than the dial, which is why the rate must be stored before
    // any timings load.
    store(Communication::group, Communication::timingKey(prefix, storedBaudrate()), value);
}

void QtSettingsDialog::drawInfoBoxes()
{
    // Calling takeAt(0) until it returns null empties the layout and deletes each old warning and
    // its item, so at most one warning is ever shown.
    while (QLayoutItem *item = ui->layout_InfoBoxes->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The communication profile takes the mode's low 8 bits, and so does this warning.
    const int mode = storedValue(Communication::group, Communication::synchbreak,
                                 Communication::defaultSynchbreak).toInt() & 0xff;
    // The stored mode decides here, not the selector, so an out-of-range choice that was never
    // stored changes nothing. With the mask, a stored 257 compares as 1.
    if (mode != Communication::synchbreakOsTimer)
        return;

    // Built anew on each call as a child of the dialog, and deleted by the next call's clearing
    // loop.
    auto *warning = new QLabel(tr("Please be aware of using baudrate above 4800bauds with OS Timer selected.\n"
                                  "The Teskar Board is designed for high values with Baudrated Synch-Breaks only."),
                               this);
    warning->setObjectName(QStringLiteral("label_InfoBox"));
    warning->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 127);"));
    warning->setMargin(5);
    warning->setFrameShape(QFrame::Box);
    QFont font;
    font.setWeight(QFont::Black);
    warning->setFont(font);
    warning->setWordWrap(true);
    warning->setMinimumHeight(100);
    ui->layout_InfoBoxes->addWidget(warning);
    warning->show();
}

void QtSettingsDialog::on_dialBaudrate_valueChanged(int value)
{
    if (value < 0 || value >= static_cast<int>(baudrates.size()))
        return;
    const quint32 baudrate = baudrates.at(value);
    showBaudrate(baudrate);
    // Stored before the timings load: their handlers write under the stored rate's keys.
    store(Communication::group, Communication::baudrate, baudrate);
    emit sig_send_baudrate(baudrate);
    // The new rate's timings replace the boxes' values, and their handlers write them back under
    // that same rate.
    loadTimings(baudrate);
    drawInfoBoxes();
}

// The OS timer makes its own break, so the waits around an emulated break byte
// do not apply to it.
void QtSettingsDialog::on_comboBox_SynchBreak_currentIndexChanged(int index)
{
    // Only the two known modes are stored and change which spin boxes are enabled. Any other
    // index, such as a stored mode outside 0 and 1 passed in by loadSynchBreak, only redraws the
    // info box.
    if (index == Communication::synchbreakOsTimer || index == Communication::synchbreakBaudrated) {
        store(Communication::group, Communication::synchbreak, index);
        const bool baudrated = index == Communication::synchbreakBaudrated;
        ui->spinBox_Tpresynch->setEnabled(baudrated);
        ui->spinBox_Tsynchwait->setEnabled(baudrated);
    }
    drawInfoBoxes();
}

void QtSettingsDialog::on_spinBox_Latency_valueChanged(int value)
{
    store(Usb::group, Usb::latency, value);
}

void QtSettingsDialog::on_spinBox_Blocksize_valueChanged(int value)
{
    store(Usb::group, Usb::blocksize, value);
}

void QtSettingsDialog::on_spinBox_Treceive_valueChanged(int value)
{
    writeTiming(Communication::treceivePrefix, value);
}

void QtSettingsDialog::on_spinBox_Tsynchwait_valueChanged(int value)
{
    writeTiming(Communication::tsynchwaitPrefix, value);
}

void QtSettingsDialog::on_spinBox_Tpresynch_valueChanged(int value)
{
    writeTiming(Communication::tpresynchPrefix, value);
}

void QtSettingsDialog::on_pushButton_TuneUSB_clicked()
{
    prompts().critical(this, tr("Error"), tr("Not yet implemented"));
}

void QtSettingsDialog::on_spinBox_Tpresend_valueChanged(int value)
{
    writeTiming(Communication::tpresendPrefix, value);
}

void QtSettingsDialog::on_comboBox_linlog_outputformat_currentIndexChanged(int index)
{
    // An index of -1, which the selector reports when emptied, stores nothing.
    if (index >= 0 && index < dataFormats.size())
        store(Log::group, Log::linlogDataformat, dataFormats.at(index));
    drawInfoBoxes();
}

void QtSettingsDialog::on_spinBox_Bulkwrite_valueChanged(int value)
{
    store(Log::group, Log::linlogBulkwrite, value);
    drawInfoBoxes();
}

void QtSettingsDialog::on_spinBox_Newfile_valueChanged(int value)
{
    store(Log::group, Log::linlogNewfile, value);
    drawInfoBoxes();
}

void QtSettingsDialog::on_lineEdit_eeprom_read_outformat_textChanged(const QString &text)
{
    // Each keystroke stores the whole text.
    store(QuickRun::group, QuickRun::eepromReadOutputFormat, text);
}

// The new path is kept only when the file can be written; opening it for
// appending creates a missing file and leaves an existing one as it is.
void QtSettingsDialog::on_toolButton_logpath_clicked()
{
    Prompts::FileRequest request;
    request.mode = Prompts::FileRequest::Save;
    request.title = tr("Select Debug Log Location");
    // Uses the first documents location, or an empty directory when the system lists none.
    request.directory = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    request.filter = tr("Log File (*.log)\nAll Files (*.*)");
    request.defaultSuffix = QStringLiteral("log");
    request.detailView = true;
    const QString path = prompts().chooseFile(this, request);
    // An empty path leaves the stored path and the label unchanged.
    if (path.isEmpty())
        return;

    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        prompts().warning(this, QCoreApplication::applicationName(),
                          tr("No write access on file %1: %2").arg(path, file.errorString()));
        return;
    }
    // The file was only opened to test access, so it is closed before the path is stored.
    file.close();
    store(Log::group, Log::debuglogFilepath, path);
    showDebugLogPath(path);
    prompts().information(this, QCoreApplication::applicationName(),
                          tr("Setting a new Debug Log location requires the application to be restarted to "
                             "apply this setting."));
}

void QtSettingsDialog::on_toolButton_reset_logpath_clicked()
{
    // The default path is stored without the write test that a chosen path must pass.
    const QString path = defaultLogFilePath();
    store(Log::group, Log::debuglogFilepath, path);
    showDebugLogPath(path);
    prompts().information(this, QCoreApplication::applicationName(),
                          tr("Resetting a new Debug Log location requires the application to be restarted to "
                             "apply this setting."));
}
