#ifndef QTEEPROMWIDGET_H
#define QTEEPROMWIDGET_H

#include "eeprom/t_row_colours.h"
#include "host/session/eepromtransferrunner.h"
#include "interfaces/t_checkbox_map.h"

#include <QMap>
#include <QModelIndex>
#include <QWidget>

class EepromTransferState;
class IDevice;
class QAction;
class QDomElement;
class QStandardItem;
class model_eeprom_root;
struct StartOptions;

namespace Ui {
class QtEEPROMWidget;
}

// The EEPROM page: the bound device's EEPROM content as a tree of groups,
// checkable register rows and their fields; commands to select rows, to zero
// every value, to read and write the checked rows, and to save and load NVM
// dumps. Checked register rows are coloured by the state of their last
// selection or transfer. Runs on the GUI thread; a transfer runs the device's
// read or write on the global thread pool over a copy of the model that shares
// its register records.
class QtEEPROMWidget : public QWidget
{
    Q_OBJECT

public:
    // What a register row shows about its last selection or transfer.
    enum EepromRowState : int {
        Pending = 0,   // selected, not yet transferred
        Done = 1,      // the last transfer succeeded
        Failed = 2,    // the last transfer failed
        Cleared = 3    // the selection was cleared
    };

    // `options` (not owned) must outlive the page.
    explicit QtEEPROMWidget(StartOptions *options, QWidget *parent = nullptr);
    ~QtEEPROMWidget() override;

    // Binds the device (not owned) whose content the page shows, then runs check_nvm_lock().
    void set_device(IDevice *device);
    // Rebuilds the tree from the device's EEPROM description (either dialect):
    // no row checked, no colour. Any other element empties the tree, so that
    // no row of an earlier device can be selected or written into this one,
    // and gives false for the caller to report.
    bool apply_mapping(const QDomElement &root);
    // WRITE is unavailable while the bound device's EEPROM lock bit is set; READ stays.
    void check_nvm_lock();
    // Colours register row `register_row` of group `group_row` and its field
    // rows as `state` asks when the row is checked, removes their colours when
    // it is unchecked, and leaves a partially checked row as it is.
    void paint_row_state(int state, int group_row, int register_row);
    // Running from READ or WRITE until the page has handled the transfer's end.
    EepromTransferState &transferState() const { return *transfer_state; }

signals:
    // The register records changed behind the tree (end of a transfer); the
    // model refreshes its texts, queued.
    void modelEEPROMDataUpdated(int pos_frame = -1);

public slots:
    // The device's reports while a transfer runs.
    void onEepromProgressChanged(int min, int max, int cur);
    void onEepromThreadFinished();
    void onEepromEntryFailed();
    void onEepromWaitTimeout();
    void onEepromLowVoltage();
    void slot_Verification_failed(quint16 address);
    // A register row's check box may have changed: repaints every register row.
    void onViewCheckboxToggled(int type, QModelIndex pos = QModelIndex());
    void on_pushButton_SelectAll_clicked();
    void on_pushButton_SelectNone_clicked();
    // The transfer commands; each does nothing while a transfer runs.
    void on_pushButton_ReadSelected_clicked();
    void pushButton_WriteOnlySelected_triggered();
    void pushButton_WriteAndVerifySelected_clicked();
    void on_toolButton_saveNVMDump_clicked();
    void on_toolButton_loadNVMDump_clicked();
    // Every value becomes 0 and no row stays checked.
    void on_pushButton_clearInput_clicked();
    // A click on WRITE triggers the button's default action, which does the work.
    void on_pushButton_WriteSelected_clicked();

private:
    void fillRowColours();
    void buildWriteMenu();
    void buildModel();
    void connectTransferRunner();
    // Editors committed and closed, the selection and the model copy taken
    // here, on the GUI thread; then the device works on the pool.
    void startTransfer(const EepromTransferRunner::Request &request);
    // A row is Failed when the transfer failed or its own position did.
    void paintTransferResult(bool result);
    // Field editing, Clear All and the dump buttons write or read every
    // register record: while a transfer uses the records they are unavailable.
    void enableRecordCommands(bool enabled);
    void setAllChecks(Qt::CheckState state);
    void paintAllRows(int state);
    void paintRow(QStandardItem *parent, int row, const QBrush &brush);

    Ui::QtEEPROMWidget *ui;
    IDevice *current_device = nullptr;
    model_eeprom_root *eeprom_model = nullptr;
    StartOptions *start_options;
    QMap<int, t_row_colours> row_colours;
    QAction *write_action = nullptr;
    QAction *write_and_verify_action = nullptr;
    EepromTransferRunner *transfer_runner;
    EepromTransferState *transfer_state;
    // The selection of the running or last transfer; the device sets its result flags.
    t_checkbox_map checkbox_map;
    bool transfer_result = false;
};

#endif // QTEEPROMWIDGET_H
