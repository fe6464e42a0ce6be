#include "dialogs/qtlinbuilder.h"

#include "ui_qtlinbuilder.h"

#include <QMetaMethod>

namespace {

const int kRxIndex = 0;
const int kTxIndex = 1;

} // namespace

QtLINBuilder::QtLINBuilder(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_QtLINBuilder)
{
    ui->setupUi(this);
    // The item data says whether the master publishes the data bytes.
    ui->comboBox_Type->addItem(QStringLiteral("RX"), true);
    ui->comboBox_Type->addItem(QStringLiteral("TX"), false);
    ui->comboBox_Type->setCurrentIndex(kRxIndex);
    if (parent)
        connect(this, SIGNAL(add_frame_to_batch(LIN_FRAME_t*)), parent, SLOT(custom_frame_added(LIN_FRAME_t*)));
}

QtLINBuilder::~QtLINBuilder()
{
    delete ui;
}

// A TX frame's data comes from the chip and its checksum is not sent, so their
// boxes are only editable for RX. The check boxes still choose the length.
void QtLINBuilder::on_comboBox_Type_currentIndexChanged(int index)
{
    if (index != kRxIndex && index != kTxIndex)
        return;
    QList<QSpinBox *> valueBoxes = dataSpinBoxes();
    valueBoxes << ui->spinBox_Chk;
    for (QSpinBox *box : valueBoxes)
        box->setEnabled(index == kRxIndex);
}

void QtLINBuilder::on_spinBox_D1_valueChanged(int) { markDataByteUsed(0); }
void QtLINBuilder::on_spinBox_D2_valueChanged(int) { markDataByteUsed(1); }
void QtLINBuilder::on_spinBox_D3_valueChanged(int) { markDataByteUsed(2); }
void QtLINBuilder::on_spinBox_D4_valueChanged(int) { markDataByteUsed(3); }
void QtLINBuilder::on_spinBox_D5_valueChanged(int) { markDataByteUsed(4); }
void QtLINBuilder::on_spinBox_D6_valueChanged(int) { markDataByteUsed(5); }
void QtLINBuilder::on_spinBox_D7_valueChanged(int) { markDataByteUsed(6); }
void QtLINBuilder::on_spinBox_D8_valueChanged(int) { markDataByteUsed(7); }

void QtLINBuilder::on_pushButton_AddToBatch_clicked()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&QtLINBuilder::add_frame_to_batch)))
        emit add_frame_to_batch(buildFrame().release());
    close();
}

// The frame's length is the number of checked boxes; an RX frame takes the
// values of the checked boxes in their order, a TX frame waits for the chip's.
// The record's defaults give it 19200 bit/s and that rate's frame time.
std::unique_ptr<LIN_FRAME_t> QtLINBuilder::buildFrame() const
{
    const bool masterSendsData = ui->comboBox_Type->currentData().toBool();
    auto frame = std::make_unique<LIN_FRAME_t>(masterSendsData ? LinFrameRx : LinFrameTx);
    frame->name = "Custom Frame";
    frame->synch_byte = static_cast<uint8_t>(ui->spinBox_Synch->value());
    frame->id = static_cast<uint8_t>(ui->spinBox_Id->value());
    frame->checksum = static_cast<uint8_t>(ui->spinBox_Chk->value());
    frame->debug = true;

    QList<uint8_t> bytes;
    const QList<QSpinBox *> values = dataSpinBoxes();
    const QList<QCheckBox *> used = dataCheckBoxes();
    for (int index = 0; index < used.size(); ++index) {
        if (used.at(index)->isChecked())
            bytes << (masterSendsData ? static_cast<uint8_t>(values.at(index)->value()) : 0);
    }
    frame->size = static_cast<uint8_t>(bytes.size());
    for (int index = 0; index < bytes.size(); ++index)
        frame->set_data_byte(index, bytes.at(index));
    return frame;
}

QList<QSpinBox *> QtLINBuilder::dataSpinBoxes() const
{
    return {ui->spinBox_D1, ui->spinBox_D2, ui->spinBox_D3, ui->spinBox_D4,
            ui->spinBox_D5, ui->spinBox_D6, ui->spinBox_D7, ui->spinBox_D8};
}

QList<QCheckBox *> QtLINBuilder::dataCheckBoxes() const
{
    return {ui->checkBox_Data1, ui->checkBox_Data2, ui->checkBox_Data3, ui->checkBox_Data4,
            ui->checkBox_Data5, ui->checkBox_Data6, ui->checkBox_Data7, ui->checkBox_Data8};
}

// Giving a data byte a value puts it into the frame; only the user takes it out.
void QtLINBuilder::markDataByteUsed(int index)
{
    dataCheckBoxes().at(index)->setChecked(true);
}
