#include "testinterface/qttestinterfacewidget.h"
#include "ui_qttestinterfacewidget.h"

#include "services/prompts.h"
#include "testinterface/spibatchtable.h"
#include "testinterface/testinterfaceroles.h"
#include "testinterface/testinterfaceword.h"
#include "testinterface/testregisteritems.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QStyle>

namespace {

// The interfaces the page offers, with the LIN protected identifiers of their
// receive and transmit frames (SPI has none).
struct Interface
{
    const char *text;
    int rxFrameId;
    int txFrameId;
};

const Interface kInterfaces[] = {
    {QT_TRANSLATE_NOOP("QtTestInterfaceWidget", "SPI"), 0, 0},
    {QT_TRANSLATE_NOOP("QtTestInterfaceWidget", "LIN (ZELT5, Morvant)"), 0x20, 0x55},
    {QT_TRANSLATE_NOOP("QtTestInterfaceWidget", "LIN (ZELT5, Europe 1)"), 0xE9, 0x55},
    {QT_TRANSLATE_NOOP("QtTestInterfaceWidget", "LIN (ZELT5, Europe 2)"), 0x6A, 0xD6},
    {QT_TRANSLATE_NOOP("QtTestInterfaceWidget", "LIN (ZELT VDA, Regulator 1)"), 0xE9, 0x55},
    {QT_TRANSLATE_NOOP("QtTestInterfaceWidget", "LIN (ZELT VDA, Regulator 2)"), 0x6A, 0xD6},
    {QT_TRANSLATE_NOOP("QtTestInterfaceWidget", "LIN (ZELT 6, Regulator 1)"), 0xE9, 0x55},
    {QT_TRANSLATE_NOOP("QtTestInterfaceWidget", "LIN (ZELT 6, Regulator 2)"), 0x6A, 0xD6},
    {QT_TRANSLATE_NOOP("QtTestInterfaceWidget", "LIN (Heron, Kelsar-Version)"), 0xE9, 0x61},
    {QT_TRANSLATE_NOOP("QtTestInterfaceWidget", "LIN (Heron, Other Versions)"), 0xE9, 0x55},
};

} // namespace

QtTestInterfaceWidget::QtTestInterfaceWidget(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , ui(new Ui::QtTestInterfaceWidget)
{
    ui->setupUi(this);
    addInterfaces();
    setIcons();
    // The columns follow their contents as rows come and go, so a word is never cut short.
    ui->tableWidget_SPIBatch->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

QtTestInterfaceWidget::~QtTestInterfaceWidget() = default;

// Appending the first entry makes it current before its identifiers are
// stored, so the interface change runs once for "SPI" with both read as 0.
void QtTestInterfaceWidget::addInterfaces()
{
    for (const Interface &entry : kInterfaces) {
        ui->comboBox_Interface->addItem(tr(entry.text));
        const int index = ui->comboBox_Interface->count() - 1;
        ui->comboBox_Interface->setItemData(index, entry.rxFrameId, RxFrameIdRole);
        ui->comboBox_Interface->setItemData(index, entry.txFrameId, TxFrameIdRole);
    }
}

void QtTestInterfaceWidget::setIcons()
{
    const QIcon open = style()->standardIcon(QStyle::SP_DialogOpenButton);
    const QIcon save = style()->standardIcon(QStyle::SP_DialogSaveButton);
    const QIcon trash = style()->standardIcon(QStyle::SP_TrashIcon);
    ui->toolButton_Open->setIcon(open);
    ui->toolButton_Clear->setIcon(trash);
    ui->toolButton_saveContent->setIcon(save);
    ui->toolButton_selectLogfile->setIcon(save);
    ui->toolButton_openBatch->setIcon(open);
    ui->toolButton_saveBatch->setIcon(save);
    ui->toolButton_clearBatch->setIcon(trash);
    ui->toolButton_clearItem->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    ui->toolButton_addDelay->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    ui->toolButton_sendBatch->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
}

SpiBatchTable QtTestInterfaceWidget::batch() const
{
    return SpiBatchTable(ui->tableWidget_SPIBatch);
}

void QtTestInterfaceWidget::warn(const QString &text)
{
    prompts().warning(this, QCoreApplication::applicationName(), text);
}

// --- register tree ---------------------------------------------------------

void QtTestInterfaceWidget::on_toolButton_Clear_clicked()
{
    ui->treeWidget_TestInterface->clear();
}

void QtTestInterfaceWidget::on_pushButton_SelAll_clicked()
{
    ui->treeWidget_TestInterface->checkAll();
}

void QtTestInterfaceWidget::on_pushButton_ClearSel_clicked()
{
    ui->treeWidget_TestInterface->uncheckAll();
}

// Nothing is read from the chip: the selected values become 0, and the tree's
// binding gives their fields and address bits.
void QtTestInterfaceWidget::on_pushButton_Read_clicked()
{
    for (QTreeWidgetItem *row : ui->treeWidget_TestInterface->selectedRows())
        TestRegisterItems::setValue(row, 0);
}

// Nothing is written to the chip, and the tree stays as it is.
void QtTestInterfaceWidget::on_pushButton_Write_clicked()
{
}

void QtTestInterfaceWidget::on_pushButton_clearInput_clicked()
{
    for (QTreeWidgetItem *row : ui->treeWidget_TestInterface->valueRows())
        TestRegisterItems::setValue(row, 0);
}

// The frame identifiers are only logged; the baud rate applies to the LIN
// interfaces alone.
void QtTestInterfaceWidget::on_comboBox_Interface_currentIndexChanged(int index)
{
    const uint rxFrameId = ui->comboBox_Interface->itemData(index, RxFrameIdRole).toUInt() & 0xFF;
    const uint txFrameId = ui->comboBox_Interface->itemData(index, TxFrameIdRole).toUInt() & 0xFF;
    qDebug("Current_Index = %d; FRAME ID RX: 0x%0x; FRAME ID TX: 0x%0x", index, rxFrameId, txFrameId);
    const bool lin = index != kSpiIndex;
    ui->label_Baudrate->setEnabled(lin);
    ui->spinBox_BaudRate->setEnabled(lin);
}

// --- SPI batch -------------------------------------------------------------

void QtTestInterfaceWidget::addSelectedToBatch(bool write)
{
    SpiBatchTable steps = batch();
    for (const QTreeWidgetItem *row : ui->treeWidget_TestInterface->selectedRows()) {
        const int word = TestInterfaceWord::spiWord(TestRegisterItems::value(row), TestRegisterItems::address(row),
                                                    TestRegisterItems::subaddress(row), write);
        steps.append(SpiBatchEntry{SpiBatchEntry::Word, word});
    }
    ui->tableWidget_SPIBatch->scrollToBottom();
}

void QtTestInterfaceWidget::on_toolButton_addSelectedWr_clicked()
{
    addSelectedToBatch(true);
}

void QtTestInterfaceWidget::on_toolButton_addSelectedRd_clicked()
{
    addSelectedToBatch(false);
}

void QtTestInterfaceWidget::on_toolButton_clearBatch_clicked()
{
    batch().clear();
}

void QtTestInterfaceWidget::on_toolButton_clearItem_clicked()
{
    batch().removeSelected();
}

// Blocks the window for the sum of the batch's pauses.
void QtTestInterfaceWidget::on_toolButton_sendBatch_clicked()
{
    batch().run();
}
