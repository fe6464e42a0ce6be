#ifndef EMULATORPROCESS_H
#define EMULATORPROCESS_H

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A voltaris-adapter-emulator playing one regulator chip behind an adapter,
// with its socket and EEPROM image in a folder of its own. Stopped when
// destroyed.
class EmulatorProcess
{
public:
    EmulatorProcess() = default;
    ~EmulatorProcess();

    // Writes the image rows (row i at address i) and waits until the emulator
    // listens; `extra` are further emulator options, e.g. chip faults.
    bool start(const QString &chip, const QList<quint32> &rows, const QStringList &extra = {});
    QString socketPath() const;
    // The rows as the emulator last saved them.
    QList<quint32> imageRows() const;
    QString failure() const { return failure_; }

private:
    QString imagePath() const;

    QTemporaryDir folder_;
    QProcess process_;
    QString failure_;
};

#endif // EMULATORPROCESS_H
