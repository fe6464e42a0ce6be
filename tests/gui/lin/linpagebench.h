#ifndef LINPAGEBENCH_H
#define LINPAGEBENCH_H

#include "emulatorprocess.h"

#include "interfaces/startoptions.h"

#include <QDomElement>
#include <QModelIndex>
#include <QStringList>
#include <QTemporaryDir>

class IDevice;
class QAction;
class QDockWidget;
class QToolButton;
class QTreeView;
class QtLINWidget;
class model_lin_root;
class view_lin;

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
    // The same device, bound to the emulator after it was started with
    // `emulatorOptions`: profile, then the emulated adapter.
    IDevice *deviceOnBus(const QString &file, const QStringList &emulatorOptions);
    // Starts the emulator playing the plug-in's chip on alternator 1, with
    // further options (faults), and binds the device to it.
    IDevice *deviceWithChip(const QString &file, const QStringList &faults = {});
    // The device's LIN frame description.
    static QDomElement linDescription(IDevice *device);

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

private:
    IDevice *bound(const QString &file);

    QTemporaryDir home_;
    EmulatorProcess emulator_;
    StartOptions options_;
};

#endif // LINPAGEBENCH_H
