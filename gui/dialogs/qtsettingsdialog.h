#ifndef QTSETTINGSDIALOG_H
#define QTSETTINGSDIALOG_H

#include <QDialog>

#include <array>

namespace Ui {
class QtSettingsDialog;
}

// The editor of the settings store: the LIN baud rate and synch-break mode,
// the four LIN timings of the chosen baud rate, the USB values, the LIN log
// format, the console's EEPROM output template and the debug-log path.
//
// It has no OK or Cancel: every change of a widget is written at once, and
// construction loads the stored values through the same change handlers, so
// a value that loading changes (a default, or a value clamped into a box's
// range) is written back.
class QtSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QtSettingsDialog(QWidget *parent = nullptr);
    // Writes the store through.
    ~QtSettingsDialog() override;

    // A baud rate as the dialog and the main window's status show it: "19200 bps".
    static QString baudrateText(quint32 baudrate);

signals:
    // The baud rate under the dial: once at construction and at every turn.
    void sig_send_baudrate(quint32 baudrate);

private slots:
    // Shows the warning about OS-timer breaks while that mode is stored.
    void drawInfoBoxes();
    void on_dialBaudrate_valueChanged(int value);
    void on_comboBox_SynchBreak_currentIndexChanged(int index);
    void on_spinBox_Latency_valueChanged(int value);
    void on_spinBox_Blocksize_valueChanged(int value);
    void on_spinBox_Treceive_valueChanged(int value);
    void on_spinBox_Tsynchwait_valueChanged(int value);
    void on_spinBox_Tpresynch_valueChanged(int value);
    void on_pushButton_TuneUSB_clicked();
    void on_spinBox_Tpresend_valueChanged(int value);
    void on_comboBox_linlog_outputformat_currentIndexChanged(int index);
    void on_spinBox_Bulkwrite_valueChanged(int value);
    void on_spinBox_Newfile_valueChanged(int value);
    void on_lineEdit_eeprom_read_outformat_textChanged(const QString &text);
    void on_toolButton_logpath_clicked();
    void on_toolButton_reset_logpath_clicked();

private:
    void loadBaudrate();
    void loadSynchBreak();
    // The four timing boxes from the keys of this baud rate.
    void loadTimings(quint32 baudrate);
    void loadUsb();
    void loadLog();
    void loadQuickRun();
    void showBaudrate(quint32 baudrate);
    // Writes a timing under the key of the stored baud rate.
    void writeTiming(const QString &prefix, int value);
    void showDebugLogPath(const QString &path);

    Ui::QtSettingsDialog *ui;
    // The baud rates the dial offers, one per position.
    const std::array<quint32, 4> baudrates{{9600, 10417, 14400, 19200}};
};

#endif // QTSETTINGSDIALOG_H
