#include "linpagebench.h"

#include "shippedchips.h"

#include "host/applicationidentity.h"
#include "host/pluginmanager.h"
#include "interfaces/idevice.h"
#include "interfaces/manualloadkeys.h"
#include "interfaces/settings_keys.h"
#include "lin/model_lin_root.h"
#include "lin/qtlinwidget.h"
#include "lin/view_lin.h"

#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QSettings>
#include <QStyle>
#include <QToolButton>
#include <QtTest>

namespace Keys = SettingsKeys::Communication;

namespace {

// The rates the page sends at in the tests: its own and the sleep frame's.
const unsigned kBaudRates[] = {19200, 4800};   // bits per second

// The emulated line answers at once: no waits around the break or before the answer.
void storeFastTimings()
{
    QSettings settings;
    settings.beginGroup(Keys::group);
    for (unsigned baud : kBaudRates) {
        for (const QString &prefix : {Keys::tpresynchPrefix, Keys::tsynchwaitPrefix, Keys::tpresendPrefix,
                                      Keys::treceivePrefix})
            settings.setValue(Keys::timingKey(prefix, baud), 0);
    }
}

} // namespace

LinPageBench::LinPageBench()
    : emulator_(home_.path())
{
    if (!home_.isValid())
        qFatal("no temporary home");
    qputenv("HOME", home_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home_.path() + QStringLiteral("/config")).toLocal8Bit());
    applyApplicationIdentity();
    // The offscreen platform has no theme and falls back to a 12-point font;
    // X11 without a desktop theme uses this one, as the program would.
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_.path() + QStringLiteral("/settings"));
    storeFastTimings();
    // The profile learns its adapters when it is created.
    emulator_.useAsAdapter();
    PluginManager::instance()->init();
}

IDevice *LinPageBench::device(const QString &file)
{
    const QString suffix = QStringLiteral("/lib%1.so").arg(file);
    IDevice *found = nullptr;
    for (const QString &path : PluginManager::instance()->get_device_files()) {
        if (path.endsWith(suffix))
            found = PluginManager::instance()->get_device(path);
    }
    if (!found)
        qFatal("the plug-in manager loaded no %s", qPrintable(file));
    found->options = &options_;
    found->set_communication_profiles(PluginManager::instance()->get_communications());
    if (!found->get_communication_profiles(QString()))
        qFatal("no communication profile for %s", qPrintable(file));
    const QStringList configurations =
        found->get_device_map_settings().value(ManualLoadKeys::linConfiguration);
    found->load_manually({{ManualLoadKeys::version, QStringLiteral("0")},
                          {ManualLoadKeys::alternatorNumber, QStringLiteral("1")},
                          {ManualLoadKeys::linConfiguration, configurations.value(0)}});
    return found;
}

IDevice *LinPageBench::deviceOnBus(const QString &file, const QStringList &emulatorOptions)
{
    if (!emulator_.start(emulatorOptions))
        qFatal("the adapter emulator did not start: %s", qPrintable(emulator_.failure()));
    return bound(file);
}

IDevice *LinPageBench::deviceWithChip(const QString &file, const QStringList &faults)
{
    const ShippedChip *chip = shippedChip(file);
    if (!chip)
        qFatal("no shipped chip %s", qPrintable(file));
    if (!emulator_.startChip(chip->emulated.chip, {}, faults))
        qFatal("the adapter emulator did not start: %s", qPrintable(emulator_.failure()));
    return bound(file);
}

// The channel left open by the emulator run before is closed first.
IDevice *LinPageBench::bound(const QString &file)
{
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
    for (QAction *action : LinPageBench::button(page, button)->menu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The item delegate draws the check box at the cell's left edge, after its margin.
void LinPageBench::clickCheckBox(QTreeView &view, const QModelIndex &index)
{
    view.scrollTo(index);
    const QRect cell = view.visualRect(index);
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int box = view.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + margin + box / 2, cell.center().y()));
}
