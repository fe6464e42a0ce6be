/*
 * Builds the EEPROM page. The constructor sets icons, the row colour table, the WRITE menu and the
 * tree model, then wires the transfer runner. Register rows are painted from row_colours by their
 * check state; the select, clear and checkbox handlers repaint every row. transfer_state gates the
 * commands that touch the register records: Clear All and the dump buttons return at once while a
 * transfer runs, and enableRecordCommands switches field editing and those buttons together. The
 * page deletes the runner, the Ui object and the model in its destructor, in that order.
 */
#include "eeprom/qteepromwidget.h"
#include "ui_qteepromwidget.h"

#include "eeprom/eepromfieldsource.h"
#include "eeprom/eepromgroupsource.h"
#include "eeprom/eepromregistersource.h"
#include "eeprom/eepromtransferstate.h"
#include "eeprom/model_delegate.h"
#include "eeprom/model_eeprom_root.h"
#include "host/session/eepromdescription.h"
#include "interfaces/idevice.h"
#include "interfaces/startoptions.h"
#include "services/csvfiledialog.h"
#include "services/textroom.h"
#include "templates/item_roles.h"

#include <QDomElement>
#include <QMenu>
#include <QStandardItem>
#include <QStyle>

namespace {

// No single-click editing: a field opens only on double-click or the edit key;
// enableRecordCommands swaps these for no triggers at all.
const QAbstractItemView::EditTriggers kFieldEditTriggers =
    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed;

// Brushes in the order row, even child, odd child.
t_row_colours solidColours(const QColor &row, const QColor &evenChild, const QColor &oddChild)
{
    return {QBrush(row, Qt::SolidPattern), QBrush(evenChild, Qt::SolidPattern),
            QBrush(oddChild, Qt::SolidPattern)};
}

} // namespace

QtEEPROMWidget::QtEEPROMWidget(StartOptions *options, QWidget *parent)
    : QWidget(parent),
      ui(new Ui::QtEEPROMWidget),
      start_options(options),
      transfer_runner(new EepromTransferRunner(this)),
      transfer_state(new EepromTransferState(this))
{
    ui->setupUi(this);
    for (QPushButton *button : {ui->pushButton_SelectAll, ui->pushButton_SelectNone, ui->pushButton_clearInput})
        TextRoom::growToText(*button);
    fillRowColours();
    ui->toolButton_saveNVMDump->setIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
    ui->toolButton_loadNVMDump->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    // Commands start enabled because no transfer is running yet.
    enableRecordCommands(true);
    buildWriteMenu();
    ui->pushButton_ReadSelected->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    buildModel();
    connectTransferRunner();
}

// A transfer still running writes into the records and the selection that go
// here: the runner waits for it first.
QtEEPROMWidget::~QtEEPROMWidget()
{
    delete transfer_runner;
    delete ui;
    delete eeprom_model;
}

// Done and Cleared leave the view's own background.
void QtEEPROMWidget::fillRowColours()
{
    row_colours.insert(Pending, solidColours(QColor(140, 177, 204), QColor(200, 216, 230), QColor(236, 237, 237)));
    row_colours.insert(Failed, solidColours(QColor(243, 145, 0), QColor(251, 185, 0), QColor(255, 221, 0)));
    row_colours.insert(Done, t_row_colours());
    row_colours.insert(Cleared, t_row_colours());
}

// WRITE's menu offers both kinds of write; the button's main part repeats the
// default one, with verification when the start options ask for it.
void QtEEPROMWidget::buildWriteMenu()
{
    QToolButton *button = ui->pushButton_WriteSelected;
    button->setMenu(new QMenu(button));
    button->setPopupMode(QToolButton::MenuButtonPopup);
    const QIcon arrowDown = style()->standardIcon(QStyle::SP_ArrowDown);
    write_action = new QAction(arrowDown, tr("&WRITE"), this);
    write_and_verify_action = new QAction(arrowDown, tr("&WRITE + VERIFY"), this);
    button->menu()->addAction(write_action);
    button->menu()->addAction(write_and_verify_action);
    // Without start options WRITE defaults to writing with no verification.
    const bool verify = start_options && start_options->eepromVerify;
    button->setDefaultAction(verify ? write_and_verify_action : write_action);
    connect(write_action, &QAction::triggered, this, &QtEEPROMWidget::pushButton_WriteOnlySelected_triggered);
    connect(write_and_verify_action, &QAction::triggered, this,
            &QtEEPROMWidget::pushButton_WriteAndVerifySelected_clicked);
}

void QtEEPROMWidget::buildModel()
{
    // Each list gives one text per column (Register, Value); a group row has only the first.
    const QStringList groupTemplate{QStringLiteral("{{%1}}").arg(EepromGroupSource::NameCode)};
    const QStringList rowTemplate{QStringLiteral("Address #{{%1}}%%% (Sec. {{%2}})")
                                      .arg(EepromRegisterSource::RowKeyCode)
                                      .arg(EepromRegisterSource::ByteKeyCode),
                                  QStringLiteral("{0x{%1x}}").arg(EepromRegisterSource::ByteValueCode)};
    const QStringList fieldTemplate{QStringLiteral("{{%1}}").arg(EepromFieldSource::NameCode),
                                    QStringLiteral("{{%1}}").arg(EepromFieldSource::DecodedTextCode)};
    // The page deletes the model in its destructor.
    eeprom_model = new model_eeprom_root({tr("Register"), tr("Value")}, groupTemplate, rowTemplate, fieldTemplate);
    view_eeprom *view = ui->view_tree;
    view->setModel(eeprom_model);

    // Once a description is read, the view recomputes its spans.
    connect(eeprom_model, &model_eeprom_root::readDOMFinished, view, [view] { view->setSpanSlot(); });
    // Field edits reach update_model only when the view's delegate is a model_delegate.
    connect(qobject_cast<model_delegate *>(view->itemDelegate()), &model_delegate::fieldDataUpdated,
            eeprom_model, &model_eeprom_root::update_model);
    connect(view, &view_eeprom::checkboxFrameToggled, this, &QtEEPROMWidget::onViewCheckboxToggled);
    // Queued, so update_items runs later from the event loop rather than inside the emitter.
    connect(this, &QtEEPROMWidget::modelEEPROMDataUpdated, eeprom_model, &model_eeprom_root::update_items,
            Qt::QueuedConnection);
}

void QtEEPROMWidget::enableRecordCommands(bool enabled)
{
    ui->view_tree->setEditTriggers(enabled ? kFieldEditTriggers : QAbstractItemView::NoEditTriggers);
    ui->pushButton_clearInput->setEnabled(enabled);
    ui->toolButton_saveNVMDump->setEnabled(enabled);
    ui->toolButton_loadNVMDump->setEnabled(enabled);
}

void QtEEPROMWidget::set_device(IDevice *device)
{
    current_device = device;
    check_nvm_lock();
}

bool QtEEPROMWidget::apply_mapping(const QDomElement &root)
{
    // A failed read empties the tree rather than keeping half-built rows.
    if (EepromDescription::read(*eeprom_model, root))
        return true;
    eeprom_model->clear_items();
    return false;
}

void QtEEPROMWidget::check_nvm_lock()
{
    // With no bound device, WRITE counts as unlocked.
    const bool locked = current_device && current_device->nvm_locked;
    ui->pushButton_WriteSelected->setEnabled(!locked);
    // The empty tooltip removes the lock note once the bit is cleared.
    ui->pushButton_WriteSelected->setToolTip(locked ? tr("NVM lock bit is set") : QString());
}

void QtEEPROMWidget::paint_row_state(int state, int group_row, int register_row)
{
    QStandardItem *group = eeprom_model->item(group_row, 0);
    QStandardItem *registerItem = group ? group->child(register_row, 0) : nullptr;
    // Positions outside the tree paint nothing.
    if (!registerItem)
        return;
    bool isNumber = false;
    // A row with no check state fails the number test and is treated as unchecked, so its colours
    // are removed.
    const int checkState = registerItem->data(Qt::CheckStateRole).toInt(&isNumber);
    if (isNumber && checkState == Qt::PartiallyChecked)
        return;
    // A state with no solid brushes in row_colours (Done, Cleared or an unknown value) gives
    // default brushes, leaving the view's background.
    const t_row_colours colours = isNumber && checkState == Qt::Checked ? row_colours.value(state) : t_row_colours();
    paintRow(group, register_row, colours.row_brush);
    for (int k = 0; k < registerItem->rowCount(); ++k)
        paintRow(registerItem, k, k % 2 == 0 ? colours.even_child_brush : colours.odd_child_brush);
}

void QtEEPROMWidget::paintRow(QStandardItem *parent, int row, const QBrush &brush)
{
    // The model's top-level column count bounds the child rows too; a missing cell is skipped.
    for (int c = 0; c < eeprom_model->columnCount(); ++c) {
        if (QStandardItem *cell = parent->child(row, c))
            cell->setBackground(brush);
    }
}

void QtEEPROMWidget::paintAllRows(int state)
{
    for (int g = 0; g < eeprom_model->rowCount(); ++g) {
        // Expects every top-level row to have an item in column 0.
        for (int r = 0; r < eeprom_model->item(g, 0)->rowCount(); ++r)
            paint_row_state(state, g, r);
    }
}

void QtEEPROMWidget::setAllChecks(Qt::CheckState state)
{
    for (int g = 0; g < eeprom_model->rowCount(); ++g) {
        QStandardItem *group = eeprom_model->item(g, 0);
        for (int r = 0; r < group->rowCount(); ++r)
            group->child(r, 0)->setCheckState(state);
    }
}

void QtEEPROMWidget::on_pushButton_SelectAll_clicked()
{
    setAllChecks(Qt::Checked);
    // Every row is checked before painting, so each register row turns Pending.
    paintAllRows(Pending);
}

void QtEEPROMWidget::on_pushButton_SelectNone_clicked()
{
    setAllChecks(Qt::Unchecked);
    paintAllRows(Cleared);
}

void QtEEPROMWidget::on_pushButton_clearInput_clicked()
{
    // Select None itself is unguarded; only clearing the values is held back during a transfer.
    if (transfer_state->isRunning())
        return;
    eeprom_model->clear_values();
    // Zeroes the values first, then unchecks every row and removes its colour.
    on_pushButton_SelectNone_clicked();
}

// Every checked row turns Pending, not only the toggled one; unchecked rows lose their colour.
void QtEEPROMWidget::onViewCheckboxToggled(int type, QModelIndex)
{
    // Check boxes of other item types do not repaint.
    if (type == RegisterItem)
        paintAllRows(Pending);
}

// Loading and saving take every register record: not while a transfer has them.
void QtEEPROMWidget::on_toolButton_loadNVMDump_clicked()
{
    if (transfer_state->isRunning())
        return;
    // The callback returns an empty string on success and the message to show on failure.
    CsvFileDialog::run(this, Prompts::FileRequest::Open, tr("Select EEPROM dump"), [this](const QString &path) {
        return eeprom_model->load_dump(path) ? QString() : tr("Loading EEPROM content from a file has been failed.");
    });
}

void QtEEPROMWidget::on_toolButton_saveNVMDump_clicked()
{
    if (transfer_state->isRunning())
        return;
    CsvFileDialog::run(this, Prompts::FileRequest::Save, tr("Save EEPROM dump"), [this](const QString &path) {
        return eeprom_model->save_dump(path) ? QString() : tr("Dumping EEPROM content to a file has been failed.");
    });
}
