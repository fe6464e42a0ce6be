#ifndef LINPAGEBENCH_H
#define LINPAGEBENCH_H

#include "emulatorprocess.h"
#include "temporaryhome.h"

#include "interfaces/startoptions.h"

#include <QDomElement>
#include <QModelIndex>
#include <QStringList>

#include <memory>

class ICommunication;
class IDevice;
class QAction;
class QDockWidget;
class QToolButton;
class QTreeView;
class QtLINWidget;
class ScriptedPrompts;
class model_lin_batch;
class model_lin_root;
class view_lin;

// How long the LIN page tests wait for what the page sends or shows.
constexpr int kWaitMs = 5000;

// What the LIN page tests stand on: a home, settings store and documents
// folder of their own (with the application identity the programs use), one
// adapter emulator that the communication profile takes as its adapter, the
// shipped plug-in files loaded through the plug-in manager, LIN timings that
// waste no time on the emulated line, and the page's parts as a user reaches
// them. Create it in initTestCase().
class LinPageBench
{
public:
    LinPageBench();

    QString home() const { return home_.path(); }
    EmulatorProcess &emulator() { return emulator_; }

    // The device of the shipped plug-in file (named without folder, prefix or
    // suffix), loaded manually on alternator 1 with its first LIN
    // configuration; no frame goes on the bus for it.
    IDevice *device(const QString &file);
    // The same device with `profile` (not owned) as its only communication
    // profile, until device() or deviceOnBus() binds it again.
    IDevice *deviceThrough(const QString &file, ICommunication &profile);
    // The same device, bound to the emulator after it was started with
    // `emulatorOptions`: profile, then the emulated adapter.
    IDevice *deviceOnBus(const QString &file, const QStringList &emulatorOptions);
    // Starts the emulator playing the plug-in's chip on alternator 1, with
    // further options (faults), and binds the device to it.
    IDevice *deviceWithChip(const QString &file, const QStringList &faults = {});
    // The device's LIN frame description.
    static QDomElement linDescription(IDevice *device);
    // A page with the frames of the device's description, bound to it, shown
    // at the size of its form and made the active window (the caller waits
    // for that).
    static std::unique_ptr<QtLINWidget> openPage(IDevice *device);

    // The bus events ("= " trace lines) since `mark`.
    QStringList eventsSince(int mark) const { return emulator_.events(mark); }
    QStringList requestsSince(int mark) const { return emulator_.requests(mark); }
    int mark() const { return emulator_.mark(); }

    static view_lin *rxView(QtLINWidget &page);
    static view_lin *txView(QtLINWidget &page);
    static model_lin_root *model(view_lin *view);
    static QToolButton *button(QtLINWidget &page, const QString &name);
    static QDockWidget *dock(QtLINWidget &page, const QString &name);
    // The action of the send button's menu with this text.
    static QAction *menuAction(QtLINWidget &page, const QString &button, const QString &text);

    // Clicks the check box of the row at `index`, as a user does.
    static void clickCheckBox(QTreeView &view, const QModelIndex &index);

    // The page's batch, and each of its rows as the batch view shows it: the
    // texts of its columns joined by " | ".
    static model_lin_batch *batch(QtLINWidget &page);
    static QStringList batchRows(QtLINWidget &page);
    // Fills the batch as a user does on a shown page: copies the frame of row
    // `row` of `view` (checked for the copy, then unchecked again), adds a
    // delay typed into the delay dialog, or builds a frame in the custom
    // frame dialog (RX when `rx`, with one data box per value, checked
    // in order).
    static void copyFrame(QtLINWidget &page, view_lin *view, int row);
    static void addDelay(QtLINWidget &page, ScriptedPrompts &prompts, int milliseconds);
    static void addCustomFrame(QtLINWidget &page, bool rx, int id, const QList<int> &data, int checksum);

private:
    IDevice *bound(const QString &file);

    TemporaryHome home_;
    EmulatorProcess emulator_;
    StartOptions options_;
};

#endif // LINPAGEBENCH_H
