/*
 * Builds a manual-load dialog for one device. The heading comes from the plug-in manager's device
 * map, and each of the device's settings gets a label above a combo box. On OK, the current text
 * of every combo box, keyed by setting name, goes with the design step through
 * DeviceSettings::withDesignStep to the device's load_manually.
 */
#include "dialogs/qtprofilesetting.h"

#include "host/pluginmanager.h"
#include "host/session/devicesettings.h"
#include "interfaces/idevice.h"
#include "ui_qtprofilesetting.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const int kRowMinimumHeight = 20;   // pixels, label and selector alike

} // namespace

QtProfileSetting::QtProfileSetting(IDevice *device, const QString &key, quint8 step, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::QtProfileSetting)
    , device(device)
    , devstep(step)
{
    const QMap<QString, QString> deviceNames = PluginManager::instance()->get_device_map();
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // A key missing from the device map leaves the heading empty.
    ui->label_device_string->setText(deviceNames.value(key));
    build_setting_rows();
    adjustSize();
}

QtProfileSetting::~QtProfileSetting()
{
    delete ui;
}

void QtProfileSetting::build_setting_rows()
{
    const QMap<QString, QStringList> settings = device->get_device_map_settings();
    for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting) {
        auto *label = new QLabel(tr("%1:").arg(setting.key()), this);
        label->setMinimumHeight(kRowMinimumHeight);
        auto *selector = new QComboBox(this);
        selector->setMinimumHeight(kRowMinimumHeight);
        selector->addItems(setting.value());
        // Kept by setting name, so on_buttonBox_accepted reads the choices back under the same
        // keys the device offered.
        selectors.insert(setting.key(), selector);

        auto *row = new QVBoxLayout;
        row->addWidget(label);
        row->addWidget(selector);
        ui->layout_Selections->addLayout(row);
    }
}

void QtProfileSetting::on_buttonBox_accepted()
{
    QMap<QString, QString> choices;
    for (auto selector = selectors.cbegin(); selector != selectors.cend(); ++selector)
        choices.insert(selector.key(), selector.value()->currentText());
    const QMap<QString, QString> settings = DeviceSettings::withDesignStep(devstep, choices);
    qDebug() << "Manual device loading:" << settings;
    device->load_manually(settings);
}
