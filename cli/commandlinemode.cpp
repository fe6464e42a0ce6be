#include "commandlinemode.h"

#include "eeprompositions.h"
#include "linbatchjson.h"

#include "eeprom/model_eeprom_root.h"
#include "files/userfile.h"
#include "host/pluginmanager.h"
#include "host/session/devicebinding.h"
#include "host/session/devicesettings.h"
#include "host/session/eepromdescription.h"
#include "host/session/eepromtransferrunner.h"
#include "host/session/pluginsession.h"
#include "interfaces/idevice.h"
#include "interfaces/startoptions.h"

#include <QDebug>
#include <QFile>
#include <QStandardItemModel>

#include <algorithm>

CommandLineMode::CommandLineMode(StartOptions *options)
    : options(options)
    , eepromModel(std::make_unique<model_eeprom_root>(QStringList(), QStringList(), QStringList(), QStringList()))
{
}

CommandLineMode::~CommandLineMode() = default;

int CommandLineMode::initPlugins()
{
    PluginSession::init();
    device = PluginManager::instance()->get_device(PluginSession::deviceFile(options->device));
    if (!device)
        return DeviceNotFound;
    DeviceBinding binding(*device, options);
    if (binding.chooseProfile(options->commProfile) != DeviceBinding::Choice::Made)
        return SetupFailed;
    // A channel left open by an earlier action is opened afresh.
    if (binding.openChannel(options->commChannel) != DeviceBinding::Choice::Made)
        return channelFailure(binding.labels().size());
    qDebug() << "Successfully initialized plugins and communcation profiles";
    return Success;
}

// The device empties the list when opening fails and leaves the labels in it
// when no channel fits the name.
int CommandLineMode::channelFailure(int labelsLeft) const
{
    if (labelsLeft == 0)
        return SetupFailed;
    if (labelsLeft == 1)
        return ChannelNotFound;
    return options->commChannel.isEmpty() ? SetupFailed : ChannelNotFound;
}

QStringList CommandLineMode::settingsMismatches() const
{
    return DeviceSettings::mismatches(device->device_name, device->get_device_map_settings(), *options);
}

int CommandLineMode::connectDevice()
{
    const QStringList steps = PluginSession::designSteps(*device);
    const int step = steps.lastIndexOf(options->deviceStep);
    if (step < 0)
        return StepNotFound;
    device->load_manually(DeviceSettings::manualLoading(step, *options));
    qDebug() << "Successfully connected";
    return Success;
}

// The root's version is the device's concern when it reads its resource; here
// only the dialect matters.
int CommandLineMode::loadEepromDescription()
{
    return EepromDescription::read(*eepromModel, device->read_EEPROM_mapping()) ? Success : NotLoadable;
}

// The model refuses a dump whose rows do not fit the description and then
// keeps its values.
int CommandLineMode::loadEepromDump(const QString &path)
{
    return eepromModel->load_dump(path) ? Success : NotLoadable;
}

// Every byte of the description is written; a cell that the device marks as
// not written (or not verified) fails the write even when the device reports
// success.
int CommandLineMode::writeEeprom(bool verify)
{
    t_checkbox_map positions = EepromPositions::positionList(*eepromModel);
    const EepromTransferRunner::Request write {EepromTransferRunner::Request::Write, verify, false};
    if (!EepromTransferRunner::runBlocking(*device, *eepromModel, &positions, write))
        return TransferFailed;
    const bool cellFailed = std::any_of(positions.begin(), positions.end(),
                                        [](const t_checkbox_entry &entry) { return entry.result; });
    return cellFailed ? TransferFailed : Success;
}

int CommandLineMode::readEeprom()
{
    t_checkbox_map positions = EepromPositions::positionList(*eepromModel);
    const EepromTransferRunner::Request read {EepromTransferRunner::Request::Read};
    return EepromTransferRunner::runBlocking(*device, *eepromModel, &positions, read) ? Success
                                                                                    : TransferFailed;
}

QList<quint32> CommandLineMode::eepromRowWords() const
{
    return EepromPositions::rowWords(*eepromModel);
}

// A sequence file takes precedence over the sequence text. No line syntax is
// defined, so the lines are read and none of them becomes a batch row.
int CommandLineMode::loadLinSequence()
{
    QByteArray content;
    if (!readLinSequence(content))
        return NoSequence;
    batchModel = std::make_unique<QStandardItemModel>();
    return Success;
}

bool CommandLineMode::readLinSequence(QByteArray &content) const
{
    if (!options->file.isEmpty()) {
        QFile file(options->file);
        if (!UserFile::open(file, QIODevice::ReadOnly | QIODevice::Text))
            return false;
        content = file.readAll();
        return true;
    }
    content = options->linSequence.toLatin1();
    return !content.isEmpty();
}

int CommandLineMode::isBatchEmpty() const
{
    return batchModel && batchModel->rowCount() > 0 ? Success : EmptyBatch;
}

QJsonArray CommandLineMode::batchToJson() const
{
    return batchModel ? LinBatchJson::toJson(*batchModel) : QJsonArray();
}
