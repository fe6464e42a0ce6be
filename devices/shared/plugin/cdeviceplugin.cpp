/*
 * Implements the shared device plug-in: ChannelBinder picks the communication profile and opens
 * its channel, each load builds a fresh EEPROM access object from the chip constants, and the
 * alternator and LIN configuration are settled either by asking the chip or from manual settings.
 * After that it serves frames, description files and EEPROM transfers. A load must come first:
 * before it, the mapping reads return empty elements and transfers find no access object. The
 * mutex keeps frames, detection and transfers one at a time. The EEPROM object sits in a shared
 * pointer that is swapped atomically, so a running transfer keeps its own. Failures reach the user
 * through sendError and sig_PluginLoad_failed.
 */
#include "plugin/cdeviceplugin.h"

#include "plugin/channelbinder.h"
#include "plugin/descriptionresources.h"
#include "plugin/linconfiguration.h"
#include "plugin/manualloadsettings.h"
#include "protocol/linchecksum.h"
#include "transfer/eepromtransfer.h"
#include "transfer/rowaccess.h"
#include "transfer/tamseltransfer.h"
#include "transfer/testmodesession.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonObject>
#include <QMutexLocker>
#include <QPluginLoader>

#include <eeprom/model_eeprom_root.h>
#include <interfaces/manualloadkeys.h>

#include <atomic>
#include <iterator>

namespace {

// Settings arrive as texts from a dialog or the command line and are stored in
// 8-bit fields: larger numbers wrap.
uint8_t lowByte(unsigned value)
{
    // Keeps only the low 8 bits: a count of 258 becomes 2, and 256 becomes 0.
    return static_cast<uint8_t>(value & 0xFF);
}

} // namespace

CDevicePlugin::CDevicePlugin(const ChipConstants &constants)
    : QObject(nullptr)
    , chip(constants)
{
    qobject = this;
    readMetadata();
    // A single design step, so devstep[0] is the only name that used_devstep can select.
    devstep_count = 1;
    devstep[0] = QString::fromLatin1(chip.designStep);
    // Both counts are stored in 8 bits, so they go through lowByte.
    alternator_count = lowByte(unsigned(chip.alternators.size()));
    linconfig_count = lowByte(unsigned(chip.linConfigurations.size()));
    // Appended in the constants' order, so index i of rx_ids and tx_ids belongs to alternator i +
    // 1.
    for (const AlternatorIds &ids : chip.alternators) {
        eeprom_settings.rx_ids.append(ids.rx);
        eeprom_settings.tx_ids.append(ids.tx);
    }
}

// The loader finds the plug-in's own file by its bare name in the library
// paths, which the programs extend with their "plugins" folder.
void CDevicePlugin::readMetadata()
{
    QPluginLoader loader(QString::fromLatin1(chip.fileName));
    // Keys missing from the "MetaData" object come back as empty strings.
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
    // The context is the concrete plug-in's class name, so each plug-in's own translations apply.
    return QCoreApplication::translate(metaObject()->className(), text);
}

void CDevicePlugin::set_communication_profiles(QList<ICommunication *> profiles)
{
    communication_profiles = profiles;
}

bool CDevicePlugin::get_communication_profiles(QStringList *list, QString name)
{
    // `list` must not be null, because selectProfile appends the labels it looked at.
    ICommunication *profile = ChannelBinder::selectProfile(communication_profiles, list, name);
    if (!profile)
        return false;
    // The current profile changes only when one fits; a failed lookup keeps the previous profile.
    communication_profile = profile;
    return true;
}

bool CDevicePlugin::get_communication_profiles(QString name)
{
    QStringList labels;
    return get_communication_profiles(&labels, name);
}

void CDevicePlugin::reportFailure(const QString &warning, const QString &userText)
{
    // An empty warning skips the log line, as in the NoChannels case.
    if (!warning.isEmpty())
        qWarning().noquote() << warning;
    // The user text goes out before the failure signal.
    emit sendError(userText);
    emit sig_PluginLoad_failed();
}

bool CDevicePlugin::load_communication_channel(QStringList *list, QString name)
{
    long err = 0;
    switch (ChannelBinder::openChannel(communication_profile, list, name, err)) {
    case ChannelBinder::Outcome::Opened:
        return true;
    case ChannelBinder::Outcome::NoMatch:
        // No signal here: `list` holds the channel labels for the caller to choose from.
        return false;
    case ChannelBinder::Outcome::NoProfile:
        // The list is cleared for NoProfile, Unsupported and ConnectFailed, but not for
        // NoChannels.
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
    // Reached only for a value outside the enumerators.
    return false;
}

bool CDevicePlugin::load_communication_channel(QString name)
{
    QStringList labels;
    return load_communication_channel(&labels, name);
}

void CDevicePlugin::unload()
{
    // Does nothing when there is no profile or it has no open channel.
    ChannelBinder::closeChannel(communication_profile);
}

// A new EEPROM access object for every load, with a copy of the settings as
// they stand; the previous one lives on while a transfer still holds it.
void CDevicePlugin::replaceEeprom()
{
    std::shared_ptr<IEEPROM> created;
    // Without a factory, `created` stays null, so `eeprom` becomes null and transfers return
    // false.
    if (chip.createEeprom)
        created = chip.createEeprom(eeprom_settings, communication_profile, this);
    // Stored atomically, so currentEeprom sees either the old object or the new one, never a torn
    // pointer.
    std::atomic_store(&eepromObject, created);
    eeprom = created.get();
    // Refreshed from the options at each load, which overrides an earlier setOrvAccess.
    orv_access = options->orvAccess != 0;
}

std::shared_ptr<IEEPROM> CDevicePlugin::currentEeprom() const
{
    return std::atomic_load(&eepromObject);
}

LinConfiguration CDevicePlugin::configuration()
{
    return {chip, eeprom_settings};
}

void CDevicePlugin::useAlternator(uint8_t alternator)
{
    // Does nothing when no access object exists.
    if (const std::shared_ptr<IEEPROM> access = currentEeprom())
        configuration().useAlternator(*access, alternator);
}

void CDevicePlugin::load_automatically(int8_t devstepIndex)
{
    // Set before anything can fail, so the mapping reads work even after a failed detection.
    loaded = true;
    // A devstep index of -1 becomes 255, which designStepName turns into an empty name.
    used_devstep = static_cast<uint8_t>(devstepIndex);
    // Detection below already goes through the new access object.
    replaceEeprom();
    // With no alternators the load fails and sig_PluginLoad_finished never comes.
    if (alternator_count == 0) {
        emit sig_PluginLoad_failed();
        return;
    }
    // Without asking the chip: alternator 1 and the first configuration.
    if (chip.configuration == ConfigurationSource::Fixed || options->offline) {
        configuration().choose(chip.linConfigurations.value(0));
        useAlternator(0);
        finishAutomaticLoad(0);
        return;
    }
    // An empty result was already signalled by detectAlternator or get_lin_config.
    if (const std::optional<uint8_t> found = detectAlternator())
        finishAutomaticLoad(*found);
}

// Tries the alternators in order; none when none answered (signalled here or,
// for a too-low voltage, by the detection itself).
std::optional<uint8_t> CDevicePlugin::detectAlternator()
{
    for (uint8_t alternator = 0; alternator < alternator_count; ++alternator) {
        // Preset, so an early return without any entry attempt reads as a failed test-mode entry.
        EEPROM::error_code code = EEPROM::programming_mode_failed;
        const bool found = get_lin_config(alternator, code);
        qDebug() << chip.logNames.detection << found;
        if (found)
            return alternator;
        // get_lin_config has already emitted the failure and low-voltage signals, so nothing more
        // is emitted here.
        if (chip.lowVoltageStopsDetection && code == EEPROM::low_voltage)
            return std::nullopt;
    }
    // Reached when no alternator answered, including low-voltage failures on chips that keep
    // trying.
    emit sig_PluginLoad_failed();
    return std::nullopt;
}

void CDevicePlugin::finishAutomaticLoad(uint8_t alternator)
{
    // These are stored only once an alternator has been settled.
    eeprom_settings.used_alternator = alternator;
    eeprom_settings.used_devstep = used_devstep;
    qDebug() << "eeprom_settings.used_alternator: " << int(alternator);
    qDebug() << "eeprom_settings.used_devstep: " << int(used_devstep);
    emit sig_PluginLoad_finished();
}

bool CDevicePlugin::get_lin_config(unsigned char alternator, EEPROM::error_code &code)
{
    // The lock covers both entry and read. `busy` is not cleared here.
    QMutexLocker lock(&mutex);
    busy = true;
    const std::shared_ptr<IEEPROM> access = currentEeprom();
    // An out-of-range alternator fails without touching `code`.
    if (!access || alternator >= alternator_count)
        return false;
    // Selected before entry, so test mode runs on this alternator's identifiers.
    useAlternator(alternator);
    long err = 0;
    if (!enter_testmode(code, err)) {
        if (code == EEPROM::low_voltage && chip.lowVoltageStopsDetection) {
            emit sig_PluginLoad_failed();
            emit eepromLowVoltage();
        }
        return false;
    }
    const bool read = configuration().readFromChip(*access, err);
    // Taken from eeprom_settings after the read, whether or not the read succeeded.
    nvm_locked = eeprom_settings.nvm_locked != 0;
    return read;
}

bool CDevicePlugin::get_lin_config(unsigned char alternator)
{
    EEPROM::error_code code = EEPROM::programming_mode_failed;
    return get_lin_config(alternator, code);
}

bool CDevicePlugin::enter_testmode(EEPROM::error_code &code, long &err)
{
    const std::shared_ptr<IEEPROM> access = currentEeprom();
    if (access && TestModeSession(*access).enter(code, err))
        return true;
    // Progress (0, 1, 0) tells the UI the entry attempt is over.
    emit eepromProgressChanged(0, 1, 0);
    return false;
}

// A refused load changes nothing and sends no frame.
void CDevicePlugin::load_manually(QMap<QString, QString> settings)
{
    // Sent even for a load that is then refused.
    emit sig_progress_Preloading_start();
    // The keys are the translated names, the same ones get_device_map_settings offers.
    const ManualLoadSettings chosen(settings, translated(ManualLoadKeys::alternatorNumber),
                                    translated(ManualLoadKeys::linConfiguration));
    if (const auto refusal = chosen.refusal(alternator_count, devstep_count,
                                            chip.linConfigurations)) {
        const QString text = translated(refusal->text).arg(refusal->value);
        // The log gets the untranslated text, the user the translated one.
        reportFailure(QString::fromLatin1(refusal->text).arg(refusal->value), text);
        return;
    }
    loaded = true;
    used_devstep = chosen.devstep();
    replaceEeprom();
    const QString linConfiguration = chosen.configuration();
    // An empty choice falls back to the first offered configuration.
    configuration().choose(linConfiguration.isEmpty() ? chip.linConfigurations.value(0)
                                                      : linConfiguration);
    const uint8_t alternator = chosen.alternatorIndex();
    eeprom_settings.used_alternator = alternator;
    eeprom_settings.used_devstep = used_devstep;
    useAlternator(alternator);
    configuration().logChosen();
    emit sig_PluginLoad_finished();
}

QMap<QString, QStringList> CDevicePlugin::get_device_map_settings()
{
    QStringList alternators;
    // The offered numbers are 1-based: two alternators give "1" and "2".
    for (int number = 1; number <= chip.alternators.size(); ++number)
        alternators.append(QString::number(number));
    return {{translated(ManualLoadKeys::linConfiguration), chip.linConfigurations},
            {translated(ManualLoadKeys::alternatorNumber), alternators}};
}

QString CDevicePlugin::designStepName() const
{
    const size_t step = eeprom_settings.used_devstep;
    // An out-of-range step, such as 255, gives an empty name.
    return step < std::size(devstep) ? devstep[step] : QString();
}

void CDevicePlugin::reportDescriptionError(const QString &error)
{
    // An empty error means the file was read.
    if (error.isEmpty())
        return;
    qDebug().noquote() << error;
    emit sendError(error);
}

QDomElement CDevicePlugin::read_EEPROM_mapping()
{
    if (!loaded)
        return {};
    // The ORV flag is read from the options now, not from orv_access.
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
    const QString resource = DescriptionResources::linName(
        devname, designStepName(), eeprom_settings.used_alternator + 1, configuration().name());
    qDebug() << "Reading following frame description file: " << resource;
    QString error;
    const QDomElement root = DescriptionResources::readLin(resource, &error);
    reportDescriptionError(error);
    return root;
}

bool CDevicePlugin::send_rx_frame(LIN_FRAME_t &frame)
{
    QMutexLocker lock(&mutex);
    if (!communication_profile)
        return false;
    frame.type = LinFrameRx;
    // Debug frames keep the caller's checksum unchanged.
    if (!frame.debug)
        calculateChecksum(frame);
    long err = 0;
    // The error value is discarded; only the result counts.
    return communication_profile->send(frame, err, 0);
}

// The profile stores the answer as it came; an answer whose checksum is not
// the chip's is a failed frame, though its bytes stay in the frame to be seen.
bool CDevicePlugin::send_tx_frame(LIN_FRAME_t &frame)
{
    QMutexLocker lock(&mutex);
    if (!communication_profile)
        return false;
    frame.type = LinFrameTx;
    long err = 0;
    // The frame fails if either receiving it or matching its checksum fails.
    return communication_profile->receive(frame, err, 0)
           && LinChecksum::matches(frame, chip.checksum);
}

uint8_t CDevicePlugin::calculateChecksum(LIN_FRAME_t &frame)
{
    // An empty frame returns 0 and keeps its checksum field unchanged.
    if (frame.size == 0)
        return 0;
    frame.checksum = LinChecksum::compute(frame, chip.checksum);
    return frame.checksum;
}

EepromTransfer CDevicePlugin::transfer(std::shared_ptr<IEEPROM> access)
{
    // Each callback turns a transfer event into a signal; progress always has minimum 0.
    TransferEvents events {
        [this](int max, int cur) { emit eepromProgressChanged(0, max, cur); },
        [this] { emit eepromEntryFailed(); },
        [this] { emit eepromLowVoltage(); },
        [this](const QString &text) { emit sendError(text); },
    };
    // The transfer takes ownership of its reference to the access object.
    return EepromTransfer(std::move(access), RowAccess::of(chip.access), std::move(events),
                          metaObject()->className());
}

// `busy` stays set after a failed transfer.
bool CDevicePlugin::readEEPROM(model_eeprom_root &model, t_checkbox_map *selection)
{
    std::shared_ptr<IEEPROM> access = currentEeprom();
    if (!access)
        return false;
    // The Tamsel path runs without the mutex and without `busy`.
    if (TamselTransfer::isTamsel(communication_profile))
        return readEEPROMTamsel(model);
    QMutexLocker lock(&mutex);
    busy = true;
    // A null selection is passed on as an empty map.
    const bool read = transfer(std::move(access)).read(model, selection ? *selection
                                                                       : t_checkbox_map());
    busy = !read;
    return read;
}

// True only when every selected position was written (and verified). The
// reload runs once the chip is free again: its detection takes the mutex.
bool CDevicePlugin::writeEEPROM(model_eeprom_root &model, t_checkbox_map *selection,
                                bool verify, bool autoreload)
{
    std::shared_ptr<IEEPROM> access = currentEeprom();
    if (!access)
        return false;
    if (TamselTransfer::isTamsel(communication_profile))
        return writeEEPROMTamsel(model);
    qDebug() << "Start writeEEPROM. Verify:" << verify << ", Autoreload:" << autoreload;
    t_checkbox_map none;
    // `none` lives to the end of the function, so the reload check below can still read it.
    t_checkbox_map &positions = selection ? *selection : none;
    EepromTransfer::Outcome outcome;
    {
        QMutexLocker lock(&mutex);
        busy = true;
        outcome = transfer(std::move(access)).write(model, positions, verify);
        // An aborted write returns at once, with `busy` still set and no reload.
        if (outcome == EepromTransfer::Outcome::Aborted)
            return false;
        busy = false;
    }
    // Runs after the lock is released, with the stored design step; the Completed check comes
    // afterwards, so a write that does not complete can still trigger a reload.
    if (autoreload && device_reload_needed(&positions))
        load_automatically(static_cast<int8_t>(eeprom_settings.used_devstep));
    return outcome == EepromTransfer::Outcome::Completed;
}

bool CDevicePlugin::device_reload_needed(t_checkbox_map *selection) const
{
    if (!selection)
        return false;
    const auto checked = [selection](int row, int byte) {
        // The first entry that matches the row and byte decides; only a `checked` value of 1
        // counts.
        for (const t_checkbox_entry &entry : *selection) {
            if (entry.row_key == row && entry.byte_key == byte)
                return entry.checked == 1;
        }
        return false;
    };
    return checked(0, 0) || checked(3, 1);
}

bool CDevicePlugin::resetEEPROM(uint8_t)
{
    // Ignores its argument and reports success without any chip traffic.
    return true;
}

bool CDevicePlugin::readEEPROMTamsel(model_eeprom_root &model)
{
    // A null profile gives false.
    return communication_profile && TamselTransfer::read(*communication_profile, model);
}

bool CDevicePlugin::writeEEPROMTamsel(model_eeprom_root &model)
{
    return communication_profile && TamselTransfer::write(*communication_profile, model);
}

void CDevicePlugin::setOrvAccess(bool access)
{
    // Sets only the flag; the next load overwrites it from the options.
    orv_access = access;
}
