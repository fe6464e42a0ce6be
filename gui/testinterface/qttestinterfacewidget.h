#ifndef QTTESTINTERFACEWIDGET_H
#define QTTESTINTERFACEWIDGET_H

#include "testinterface/spitestlog.h"

#include <QString>
#include <QWidget>

#include <memory>

class QTreeWidgetItem;
class SpiBatchTable;

namespace Ui {
class QtTestInterfaceWidget;
}

// The page of the chip's test registers: the register tree loaded from a
// test-interface description, the choice of interface and baud rate, an SPI
// batch of test-interface words and pauses, register value dumps, SPI batch
// files and the test log. The page exchanges nothing with the chip: reading
// sets the selected values to 0, writing changes nothing, and a batch run
// records 0x0000 as received for every word.
//
// The public slots let a script drive the page by name through the
// meta-object system; rows are named by their texts, a path joins them with
// ":" ("TEST_MODE:TM_SEL[2:0]", "EEPROM_SFR:0x2 - EEPROM_SFR_EPADDR:EPADDR[7:0]").
class QtTestInterfaceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QtTestInterfaceWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~QtTestInterfaceWidget() override;

    // The current interface entry, -1 when there is none. The forms with
    // arguments ignore them.
    int interfaceIndex() const;
    int interfaceIndex(int) const;
    int interfaceIndex(int, int) const;
    // Makes the entry at `index` current (none for a negative index); false
    // for an index at or past the number of entries.
    bool setInterfaceIndex(int index);
    // The description loaded last with success.
    QString testInterfaceFileName() const { return testInterfaceFileName_; }
    // The reason the last SPI batch file could not be read.
    QString batchErrorString() const { return batchErrorString_; }

    // Appends the selected rows to the batch as write or read commands.
    void addSelectedToBatch(bool write);
    // Writes the register value dump of the whole tree, with the value text
    // of every field on request.
    bool writeRegisterDump(const QString &fileName, bool withFields);

public slots:
    void on_toolButton_Open_clicked();
    void on_toolButton_Clear_clicked();
    void on_pushButton_SelAll_clicked();
    void on_pushButton_ClearSel_clicked();
    void on_pushButton_Read_clicked();
    void on_pushButton_Write_clicked();
    void on_comboBox_Interface_currentIndexChanged(int index);
    // "Register " + name + " not found." when there is no such register.
    QString readRegisterValue(QString reg_name);
    bool setFieldValue(QString field_path, int value);
    bool setFieldValueDecoded(QString field_path, QString decoding);
    bool openTestinterface(QString filename);
    bool readSPIBatchFile(QString filename);
    bool setInterface(QString ifc);
    bool setBaudrate(int baudrate);
    bool saveRegisterValues(QString filename);
    bool loadRegisterValues(QString filename);
    bool writeRegister(QString register_name);
    bool writeSubRegister(QString register_name, QString subreg_name);

private slots:
    void on_toolButton_addSelectedWr_clicked();
    void on_toolButton_addSelectedRd_clicked();
    void on_toolButton_clearBatch_clicked();
    void on_toolButton_clearItem_clicked();
    void on_toolButton_addDelay_clicked();
    void on_toolButton_sendBatch_clicked();
    void on_toolButton_openBatch_clicked();
    void on_toolButton_saveBatch_clicked();
    void on_toolButton_selectLogfile_clicked();
    void on_pushButton_clearInput_clicked();
    void on_toolButton_saveContent_clicked();

private:
    // The entry of the SPI interface, which has no baud rate.
    static constexpr int kSpiIndex = 0;

    void addInterfaces();
    void setIcons();
    SpiBatchTable batch() const;
    QTreeWidgetItem *findItemByPath(const QString &path) const;
    QTreeWidgetItem *findRegister(const QString &name) const;
    // Leaves `row` the only checked row of the tree.
    void selectOnly(QTreeWidgetItem *row);
    // Selects `row` alone, writes and reads it back; true when its value is unchanged.
    bool transferKeepsValue(QTreeWidgetItem *row);
    // Selects the parent of `field`, sets the field, writes and reads back;
    // true when the field then holds `value`.
    bool transferField(QTreeWidgetItem *field, int value);
    QString registerText(const QTreeWidgetItem *row, const QString &name) const;
    void warn(const QString &text);

    std::unique_ptr<Ui::QtTestInterfaceWidget> ui;
    QString testInterfaceFileName_;
    QString batchErrorString_;
    SpiTestLog logFile_;
};

#endif // QTTESTINTERFACEWIDGET_H
