/*
 * Sets up once what the LIN page tests share and gives helpers that drive a shown page. The
 * constructor applies the program look, stores fast LIN timings and makes the emulator the
 * profile's adapter before the plug-in manager starts. device() takes a shipped device, points it
 * at the bench's options and the plug-in manager's profiles and loads it by hand. deviceThrough()
 * swaps in one given profile, while deviceOnBus() and deviceWithChip() start the emulator and bind
 * through bound(). The static helpers find page children by object name and click or fill them as
 * a user would.
 */
#include "linpagebench.h"

#include "fastlintimings.h"
#include "menuactions.h"
#include "shippedchips.h"
#include "shippeddevices.h"

#include "host/pluginmanager.h"
#include "interfaces/idevice.h"
#include "dialogs/qtlinbuilder.h"
#include "lin/model_lin_batch.h"
#include "lin/model_lin_root.h"
#include "lin/qtlinwidget.h"
#include "lin/view_batch.h"
#include "lin/view_lin.h"
#include "programlook.h"
#include "scriptedprompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QtTest>

namespace {

// The rates the page sends at in the tests: its own and the sleep frame's.
const QList<unsigned> kBaudRates{19200, 4800};   // bits per second

} // namespace

// home_ is declared before emulator_, so the home path exists when the emulator is built from it.
LinPageBench::LinPageBench()
    : emulator_(home_.path())
{
    applyProgramLook();
    // Stored before any page or device exists, so every later send uses these rates.
    storeFastLinTimings(kBaudRates);
    // The profile learns its adapters when it is created.
    emulator_.useAsAdapter();
    PluginManager::instance()->init();
}

IDevice *LinPageBench::device(const QString &file)
{
    // Each call sets the options and profiles again, which undoes a profile given earlier by
    // deviceThrough().
    IDevice *found = ShippedDevices::deviceOf(file);
    found->options = &options_;
    found->set_communication_profiles(PluginManager::instance()->get_communications());
    // A null profile ends the whole test run through qFatal instead of failing one test.
    if (!found->get_communication_profiles(QString()))
        qFatal("no communication profile for %s", qPrintable(file));
    ShippedDevices::loadByHand(*found);
    return found;
}

IDevice *LinPageBench::deviceThrough(const QString &file, ICommunication &profile)
{
    IDevice *found = device(file);
    // Replaces the plug-in manager's profiles set by device() with this one alone.
    found->set_communication_profiles({&profile});
    if (!found->get_communication_profiles(QString()))
        qFatal("%s did not take the profile", qPrintable(file));
    return found;
}

IDevice *LinPageBench::deviceOnBus(const QString &file, const QStringList &emulatorOptions)
{
    // The emulator's own failure text goes into the fatal message.
    if (!emulator_.start(emulatorOptions))
        qFatal("the adapter emulator did not start: %s", qPrintable(emulator_.failure()));
    return bound(file);
}

IDevice *LinPageBench::deviceWithChip(const QString &file, const QStringList &faults)
{
    // The chip comes from the shipped chip's emulated description; the faults are passed on to the
    // emulator as they are.
    if (!emulator_.startChip(requireShippedChip(file).emulated.chip, {}, faults))
        qFatal("the adapter emulator did not start: %s", qPrintable(emulator_.failure()));
    return bound(file);
}

// The channel left open by the emulator run before is closed first.
IDevice *LinPageBench::bound(const QString &file)
{
    // device() has loaded the device by hand; unloading first frees it before the channel to the
    // emulated adapter is opened.
    IDevice *found = device(file);
    found->unload();
    if (!found->load_communication_channel(QString()))
        qFatal("%s did not open the emulated adapter", qPrintable(file));
    return found;
}

QDomElement LinPageBench::linDescription(IDevice *device)
{
    return device->read_LIN_mapping();
}

std::unique_ptr<QtLINWidget> LinPageBench::openPage(IDevice *device)
{
    auto page = std::make_unique<QtLINWidget>();
    QDomElement root = linDescription(device);
    // The frames are read from the description before the device is bound to the page.
    page->read_mapping(root);
    page->set_device(device);
    page->resize(875, 703);
    page->show();
    // The page is only made active; callers such as TestLinBatch::openPage() wait for the window
    // themselves.
    QApplication::setActiveWindow(page.get());
    return page;
}

view_lin *LinPageBench::rxView(QtLINWidget &page)
{
    return page.findChild<view_lin *>(QStringLiteral("view_tree_linrx"));
}

view_lin *LinPageBench::txView(QtLINWidget &page)
{
    return page.findChild<view_lin *>(QStringLiteral("view_tree_lintx"));
}

model_lin_root *LinPageBench::model(view_lin *view)
{
    // Null when the view's model is not a model_lin_root.
    return qobject_cast<model_lin_root *>(view->model());
}

QToolButton *LinPageBench::button(QtLINWidget &page, const QString &name)
{
    return page.findChild<QToolButton *>(name);
}

QDockWidget *LinPageBench::dock(QtLINWidget &page, const QString &name)
{
    return page.findChild<QDockWidget *>(name);
}

QAction *LinPageBench::menuAction(QtLINWidget &page, const QString &button, const QString &text)
{
    return MenuActions::menuAction(*LinPageBench::button(page, button), text);
}

// The item delegate draws the check box at the cell's left edge, after its margin.
void LinPageBench::clickCheckBox(QTreeView &view, const QModelIndex &index)
{
    view.scrollTo(index);
    const QRect cell = view.visualRect(index);
    // For example, a focus frame margin of 2 and an indicator width of 13 put the click 3 + 6 = 9
    // pixels right of the cell's left edge, at the middle of the cell's height.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int box = view.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + margin + box / 2, cell.center().y()));
}

model_lin_batch *LinPageBench::batch(QtLINWidget &page)
{
    // The batch model is taken from the tree view named view_tree_batch.
    return qobject_cast<model_lin_batch *>(page.findChild<view_batch *>(QStringLiteral("view_tree_batch"))->model());
}

QStringList LinPageBench::batchRows(QtLINWidget &page)
{
    const model_lin_batch &rows = *batch(page);
    QStringList texts;
    for (int row = 0; row < rows.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < rows.columnCount(); ++column) {
            const QString text = rows.index(row, column).data().toString();
            // The first column is always kept, and later empty cells are left out, so a row with
            // cells "TX", "0x55", "" and "0x11" reads "TX | 0x55 | 0x11".
            if (column == 0 || !text.isEmpty())
                cells << text;
        }
        texts << cells.join(QStringLiteral(" | "));
    }
    return texts;
}

void LinPageBench::copyFrame(QtLINWidget &page, view_lin *view, int row)
{
    const QModelIndex frameRow = model(view)->index(row, 0);
    clickCheckBox(*view, frameRow);
    // Chooses the copy button by the view: the RX button for the RX view, the TX button otherwise.
    const bool rx = view == rxView(page);
    page.findChild<QPushButton *>(rx ? QStringLiteral("pushButton_RxToBatch") : QStringLiteral("pushButton_TxToBatch"))
        ->click();
    // The second click unchecks the row again, leaving the view as it was.
    clickCheckBox(*view, frameRow);
}

void LinPageBench::addDelay(QtLINWidget &page, ScriptedPrompts &prompts, int milliseconds)
{
    // The answer is queued before the click because the click asks for the delay at once.
    prompts.answerInteger(milliseconds);
    button(page, QStringLiteral("toolButton_batchDelay"))->click();
}

void LinPageBench::addCustomFrame(QtLINWidget &page, bool rx, int id, const QList<int> &data, int checksum)
{
    button(page, QStringLiteral("toolButton_addCustom"))->click();
    QList<QtLINBuilder *> dialogs = page.findChildren<QtLINBuilder *>();
    // The newest builder child is the dialog this click opened.
    QtLINBuilder *dialog = dialogs.last();
    // Index 0 is chosen for RX and 1 for TX.
    dialog->findChild<QComboBox *>(QStringLiteral("comboBox_Type"))->setCurrentIndex(rx ? 0 : 1);
    dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_Id"))->setValue(id);
    dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_Chk"))->setValue(checksum);
    for (int box = 0; box < data.size(); ++box) {
        // Values are typed only for RX frames; for TX frames the data boxes are just checked, one
        // per entry of data.
        if (rx)
            dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_D%1").arg(box + 1))->setValue(data.at(box));
        dialog->findChild<QCheckBox *>(QStringLiteral("checkBox_Data%1").arg(box + 1))->setChecked(true);
    }
    dialog->findChild<QPushButton *>(QStringLiteral("pushButton_AddToBatch"))->click();
}
