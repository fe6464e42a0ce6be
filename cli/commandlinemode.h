#ifndef COMMANDLINEMODE_H
#define COMMANDLINEMODE_H

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <memory>

class IDevice;
class QStandardItemModel;
class model_eeprom_root;
struct StartOptions;

// The steps of the console's quick runs: bind the device named on the command
// line to its profile and channel, configure it by hand, load its EEPROM
// description, then write a dump or read the whole EEPROM; or read a LIN
// sequence into a batch. Each step returns 0 on success; the caller turns a
// failure into the program's exit code. All chip traffic happens in the
// device plug-in, and every step returns only when it is done: the EEPROM
// transfers run on the caller's own thread, with no event loop needed.
class CommandLineMode : public QObject
{
    Q_OBJECT

public:
    enum StepResult : int32_t {
        Success = 0,
        DeviceNotFound = 1,
        SetupFailed = 2,        // profile not selectable or no channel opened
        StepNotFound = 3,
        ChannelNotFound = 4,    // a channel was named and none carries that name
        NotLoadable = 5,        // description in neither dialect, or dump unreadable
        TransferFailed = 6,
        NoSequence = 8,
        EmptyBatch = 9
    };

    // The options stay the caller's and must outlive the bound device.
    explicit CommandLineMode(StartOptions *options);
    ~CommandLineMode() override;

    int initPlugins();
    // The command line's alternator number and LIN configuration that the
    // bound device does not offer, one line each; checked before loading.
    QStringList settingsMismatches() const;
    int connectDevice();
    int loadEepromDescription();
    int loadEepromDump(const QString &path);
    int writeEeprom(bool verify);
    int readEeprom();
    QList<quint32> eepromRowWords() const;

    int loadLinSequence();
    int isBatchEmpty() const;
    QJsonArray batchToJson() const;

private:
    int channelFailure(int labelsLeft) const;
    bool readLinSequence(QByteArray &content) const;

    StartOptions *options;
    IDevice *device = nullptr;
    std::unique_ptr<QStandardItemModel> batchModel;
    std::unique_ptr<model_eeprom_root> eepromModel;
};

#endif // COMMANDLINEMODE_H
