/*
 * Implements the device plug-in shared by the regulator chips, driven by a ChipConstants value.
 * Construction copies the constants, reads the plug-in's metadata and fills the alternator
 * identifier lists. A caller first selects a communication profile, then opens a channel on it.
 * load_manually records the chosen alternator, design step and LIN configuration and sets loaded,
 * which read_EEPROM_mapping and read_LIN_mapping require before they return a description. Frames
 * pass through the selected profile under one mutex, and EEPROM transfers go only through a Tamsel
 * profile once an EEPROM object exists.
 */
#include "cdeviceplugin.h"

#include "channelbinder.h"
#include "descriptionresources.h"
#include "linchecksum.h"
#include "tamseltransfer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonObject>
#include <QMutexLocker>
#include <QPluginLoader>

#include <iterator>

namespace {

// Keys of the manual-load settings besides the translated ones.
const QString kVersionKey = QStringLiteral("version");

// Settings arrive as texts from a dialog or the command line and are stored in
// 8-bit fields: larger numbers wrap.
uint8_t lowByte(unsigned value)
{
    // Keeps the low 8 bits: 300 becomes 44, and unsigned 0 - 1 becomes 255.
    return static_cast<uint8_t>(value & 0xFF);
}

} // namespace

// Each chip has one design step, so devstep holds one entry, which used_devstep 0 selects. rx_ids
// and tx_ids get one entry per alternator in order, so index 0 is alternator 1, as load_manually
// and logSettings expect.
CDevicePlugin::CDevicePlugin(const ChipConstants &constants)
    : QObject(nullptr)
    , chip(constants)
{
    qobject = this;
    readMetadata();
    devstep_count = 1;
    devstep[0] = QString::fromLatin1(chip.designStep);
    alternator_count = lowByte(unsigned(chip.alternators.size()));
    linconfig_count = lowByte(unsigned(chip.linConfigurations.size()));
    for (const AlternatorIds &ids : chip.alternators) {
        eeprom_settings.rx_ids.append(ids.rx);
        eeprom_settings.tx_ids.append(ids.tx);
    }
}

// The loader finds the plug-in's own file by its bare name in the library
// paths, which the programs extend with their "plugins" folder.
void CDevicePlugin::readMetadata()
{
    // If the file is not found, the metadata object is empty and every name reads as empty,
    // including devname, from which the description resource names are built.
    QPluginLoader loader(QString::fromLatin1(chip.fileName));
    const QJsonObject metadata = loader.metaData().value(QStringLiteral("MetaData")).toObject();
    const auto text = [&metadata](const char *key) {
        return metadata.value(QLatin1String(key)).toString();
    };
    longname = text("longname");
    name = text("name");
    version = text("version");
    description = text("description");
    device_name = name;
    devname = text("devname");
}

QString CDevicePlugin::translated(const char *text) const
{
    // The context is the concrete class name. get_device_map_settings and load_manually translate
    // the setting keys the same way, so the keys offered and the keys looked up match.
    return QCoreApplication::translate(metaObject()->className(), text);
}

void CDevicePlugin::set_communication_profiles(QList<ICommunication *> profiles)
{
    communication_profiles = profiles;
}

bool CDevicePlugin::get_communication_profiles(QStringList *list, QString name)
{
    // On failure the previously selected profile stays in use.
    ICommunication *profile = ChannelBinder::selectProfile(communication_profiles, list, name);
    if (!profile)
        return false;
    communication_profile = profile;
    return true;
}

bool CDevicePlugin::get_communication_profiles(QString name)
{
    QStringList labels;
    // The labels filled in here are discarded; only the selection matters.
    return get_communication_profiles(&labels, name);
}

void CDevicePlugin::reportFailure(const QString &warning, const QString &userText)
{
    if (!warning.isEmpty())
        qWarning().noquote() << warning;
    emit sendError(userText);
    emit sig_PluginLoad_failed();
}

bool CDevicePlugin::load_communication_channel(QStringList *list, QString name)
{
    long err = 0;
    // err receives the connection error code, which only ConnectFailed reports. NoMatch returns
    // quietly. Every other failure is reported, and all of them except NoChannels clear the
    // caller's list first.
    switch (ChannelBinder::openChannel(communication_profile, list, name, err)) {
    case ChannelBinder::Outcome::Opened:
        return true;
    case ChannelBinder::Outcome::NoMatch:
        return false;
    case ChannelBinder::Outcome::NoProfile:
        list->clear();
        reportFailure(QStringLiteral("Could not load communication profile!"),
                      translated("Could not load communication profile!"));
        return false;
    case ChannelBinder::Outcome::NoChannels:
        reportFailure(QString(), translated("Could not find any communication channels!\n"
                                            "Have you connected any device?"));
        return false;
    case ChannelBinder::Outcome::Unsupported:
        list->clear();
        reportFailure(QStringLiteral("Failed opening communication channel. Chip not supported."),
                      translated("Error opening communication channel!\nChip not supported."));
        return false;
    case ChannelBinder::Outcome::ConnectFailed:
        list->clear();
        reportFailure(translated("Error opening communication channel! Error code: %1").arg(err),
                      translated("Error opening communication channel!\nError code: %1").arg(err));
        return false;
    }
    // Reached only for a value outside the listed outcomes.
    return false;
}

bool CDevicePlugin::load_communication_channel(QString name)
{
    QStringList labels;
    return load_communication_channel(&labels, name);
}

void CDevicePlugin::unload()
{
    ChannelBinder::closeChannel(communication_profile);
}

// Detection over LIN needs the chip's EEPROM access, which this plug-in does
// not offer yet: automatic loading reports failure.
void CDevicePlugin::load_automatically(int8_t)
{
    emit sig_PluginLoad_failed();
}

void CDevicePlugin::load_manually(QMap<QString, QString> settings)
{
    emit sig_progress_Preloading_start();
    const QString number = settings.value(translated("Alternator number"));
    // The number is 1-based. Empty or non-numeric text gives 0 from toUInt, which wraps to 255 and
    // fails the range check. Example: "2" gives index 1, which is accepted with two alternators,
    // while "3" gives 2, which is refused.
    const uint8_t alternator = lowByte(number.toUInt() - 1);
    if (alternator >= chip.alternators.size()) {
        reportFailure(QStringLiteral("Alternator number %1 is not available.").arg(number),
                      translated("Alternator number %1 is not available.").arg(number));
        return;
    }
    loaded = true;
    // A missing version setting gives 0, the single design step.
    used_devstep = lowByte(settings.value(kVersionKey).toUInt());
    // No EEPROM access object exists for the chips yet, so transfers report failure.
    eeprom = nullptr;
    // orv_access follows the shared options, not a load setting.
    orv_access = options->orvAccess != 0;
    setLinVariant(settings.value(translated("LIN configuration")));
    eeprom_settings.used_alternator = alternator;
    eeprom_settings.used_devstep = used_devstep;
    logSettings();
    emit sig_PluginLoad_finished();
}

// Lettered configurations keep the letter's distance from "A" (a character
// outside Latin-1 counts as code 0); named ones keep the name as it was chosen.
void CDevicePlugin::setLinVariant(const QString &configuration)
{
    // Example: "B" gives 'B' - 'A' = 1, and an empty text gives 0. A character below 'A' wraps
    // through lowByte, so "@" gives 255.
    if (chip.linConfigKind == LinConfigKind::Named)
        eeprom_settings.lin_variant_name = configuration;
    else
        eeprom_settings.lin_variant = configuration.isEmpty()
            ? 0 : lowByte(unsigned(configuration.at(0).toLatin1() & 0xFF) - 'A');
}

void CDevicePlugin::logSettings() const
{
    const uint8_t alternator = eeprom_settings.used_alternator;
    qDebug() << "eeprom_settings.used_devstep:" << int(eeprom_settings.used_devstep);
    qDebug() << "eeprom_settings.used_alternator:" << int(alternator);
    if (chip.linConfigKind == LinConfigKind::Named)
        qDebug() << "eeprom_settings.lin_variant:" << eeprom_settings.lin_variant_name;
    else
        qDebug() << "eeprom_settings.lin_variant:" << int(eeprom_settings.lin_variant);
    // at() relies on load_manually having checked the index against the alternator list, which the
    // constructor copied into rx_ids and tx_ids.
    qDebug() << "Using RX Id:" << int(eeprom_settings.rx_ids.at(alternator))
             << ", TX Id:" << int(eeprom_settings.tx_ids.at(alternator));
}

QMap<QString, QStringList> CDevicePlugin::get_device_map_settings()
{
    QStringList alternators;
    // Numbers are offered 1-based, matching the minus one in load_manually.
    for (int number = 1; number <= chip.alternators.size(); ++number)
        alternators.append(QString::number(number));
    return {{translated("LIN configuration"), chip.linConfigurations},
            {translated("Alternator number"), alternators}};
}

QString CDevicePlugin::designStepName() const
{
    const size_t step = eeprom_settings.used_devstep;
    // A step beyond the devstep array yields an empty name, which then goes into the resource
    // name.
    return step < std::size(devstep) ? devstep[step] : QString();
}

QString CDevicePlugin::linConfigurationName() const
{
    if (chip.linConfigKind == LinConfigKind::Named)
        return eeprom_settings.lin_variant_name;
    // Inverse of setLinVariant: lin_variant 1 gives "B".
    return QString(QChar('A' + eeprom_settings.lin_variant));
}

void CDevicePlugin::reportDescriptionError(const QString &error)
{
    // An empty error means the description was read, so nothing is logged or sent.
    if (error.isEmpty())
        return;
    qDebug().noquote() << error;
    emit sendError(error);
}

QDomElement CDevicePlugin::read_EEPROM_mapping()
{
    // Before a successful manual load there is no design step to choose a description by, so a
    // null element is returned.
    if (!loaded)
        return {};
    // The EEPROM description depends on the device code, the design step and the ORV access taken
    // from the options.
    const QString resource = DescriptionResources::eepromName(devname, designStepName(),
                                                              options->orvAccess != 0);
    qDebug() << "Reading following EEPROM memory map file: " << resource;
    QString error;
    const QDomElement root = DescriptionResources::readEeprom(resource, metaObject()->className(),
                                                              &error);
    reportDescriptionError(error);
    return root;
}

QDomElement CDevicePlugin::read_LIN_mapping()
{
    if (!loaded)
        return {};
    // The frame description depends on the alternator number, passed 1-based, and on the LIN
    // configuration name instead.
    const QString resource = DescriptionResources::linName(
        devname, designStepName(), eeprom_settings.used_alternator + 1, linConfigurationName());
    qDebug() << "Reading following frame description file: " << resource;
    QString error;
    const QDomElement root = DescriptionResources::readLin(resource, &error);
    reportDescriptionError(error);
    return root;
}

bool CDevicePlugin::send_rx_frame(LIN_FRAME_t &frame)
{
    // Both send_rx_frame and send_tx_frame lock this mutex, so they never use the profile at the
    // same time.
    QMutexLocker lock(&mutex);
    if (!communication_profile)
        return false;
    frame.type = LinFrameRx;
    // Debug frames keep whatever checksum they already carry.
    if (!frame.debug)
        calculateChecksum(frame);
    long err = 0;
    // err is discarded, so only the returned boolean reports the outcome.
    return communication_profile->send(frame, err, 0);
}

bool CDevicePlugin::send_tx_frame(LIN_FRAME_t &frame)
{
    QMutexLocker lock(&mutex);
    if (!communication_profile)
        return false;
    frame.type = LinFrameTx;
    long err = 0;
    // The TX frame carries the chip's answer, so it goes through receive and gets no checksum
    // here.
    return communication_profile->receive(frame, err, 0);
}

uint8_t CDevicePlugin::calculateChecksum(LIN_FRAME_t &frame)
{
    // An empty frame keeps its checksum field unchanged and reports 0.
    if (frame.size == 0)
        return 0;
    frame.checksum = LinChecksum::compute(frame, chip.checksum);
    return frame.checksum;
}

// The register protocol of the chips is not offered yet: without a "Tamsel"
// profile a transfer reports failure.
bool CDevicePlugin::readEEPROM(model_eeprom_root &model, t_checkbox_map *)
{
    if (!eeprom)
        return false;
    if (TamselTransfer::isTamsel(communication_profile))
        return readEEPROMTamsel(model);
    return false;
}

bool CDevicePlugin::writeEEPROM(model_eeprom_root &model, t_checkbox_map *, bool, bool)
{
    if (!eeprom)
        return false;
    if (TamselTransfer::isTamsel(communication_profile))
        return writeEEPROMTamsel(model);
    return false;
}

bool CDevicePlugin::resetEEPROM(uint8_t)
{
    return true;
}

bool CDevicePlugin::readEEPROMTamsel(model_eeprom_root &model)
{
    // A null profile fails before TamselTransfer is called.
    return communication_profile && TamselTransfer::read(*communication_profile, model);
}

bool CDevicePlugin::writeEEPROMTamsel(model_eeprom_root &model)
{
    return communication_profile && TamselTransfer::write(*communication_profile, model);
}

void CDevicePlugin::setOrvAccess(bool access)
{
    // Only the plug-in's flag changes; read_EEPROM_mapping takes ORV access from the options
    // instead.
    orv_access = access;
}
