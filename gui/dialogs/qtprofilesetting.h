#ifndef QTPROFILESETTING_H
#define QTPROFILESETTING_H

#include <QDialog>
#include <QMap>
#include <QString>

class IDevice;
class QComboBox;

namespace Ui {
class QtProfileSetting;
}

// Loads a device by hand: one selector per setting the device offers (its
// alternator number and LIN configuration), in ascending order of the
// setting's name. OK hands the choices, with the design step, to the device's
// manual loading on the GUI thread; Cancel loads nothing, and the opener
// learns of it through rejected().
//
// Single use: create it on the heap and open() it. It deletes itself once
// closed, when control is back in the event loop, so the opener's slots that
// run on its finished(), accepted() or rejected() may still use it.
class QtProfileSetting : public QDialog
{
    Q_OBJECT

public:
    // `key` is the device's plug-in file as the plug-in manager lists it; its
    // plug-in name heads the dialog. The device outlives the dialog.
    QtProfileSetting(IDevice *device, const QString &key, quint8 step, QWidget *parent = nullptr);
    ~QtProfileSetting() override;

private slots:
    // Runs after the dialog has closed as accepted.
    void on_buttonBox_accepted();

private:
    void build_setting_rows();

    Ui::QtProfileSetting *ui;
    IDevice *device;
    quint8 devstep;
    QMap<QString, QComboBox *> selectors;
};

#endif // QTPROFILESETTING_H
