#ifndef QTLINBUILDER_H
#define QTLINBUILDER_H

#include "interfaces/lin_frame.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QSpinBox;
class Ui_QtLINBuilder;

// Lets the user compose one LIN frame by hand (RX or TX, synch byte,
// identifier, up to eight data bytes, checksum) and hands it to the LIN page
// that opened it, which appends it to its batch. The checksum is the user's:
// every frame leaves as a debug frame.
class QtLINBuilder : public QDialog
{
    Q_OBJECT

public:
    // Connects add_frame_to_batch to the parent's slot custom_frame_added(LIN_FRAME_t*).
    explicit QtLINBuilder(QWidget *parent = nullptr);
    ~QtLINBuilder() override;

signals:
    // `frame` is new on the heap and belongs to the one connected receiver
    // from the moment of the emission. Without a receiver no frame is built.
    void add_frame_to_batch(LIN_FRAME_t *frame);

private slots:
    void on_comboBox_Type_currentIndexChanged(int index);
    void on_spinBox_D1_valueChanged(int);
    void on_spinBox_D2_valueChanged(int);
    void on_spinBox_D3_valueChanged(int);
    void on_spinBox_D4_valueChanged(int);
    void on_spinBox_D5_valueChanged(int);
    void on_spinBox_D6_valueChanged(int);
    void on_spinBox_D7_valueChanged(int);
    void on_spinBox_D8_valueChanged(int);
    void on_pushButton_AddToBatch_clicked();

private:
    std::unique_ptr<LIN_FRAME_t> buildFrame() const;
    QList<QSpinBox *> dataSpinBoxes() const;
    QList<QCheckBox *> dataCheckBoxes() const;
    void markDataByteUsed(int index);

    Ui_QtLINBuilder *ui;
};

#endif // QTLINBUILDER_H
