#ifndef EMULATORPROCESS_H
#define EMULATORPROCESS_H

#include "tracefile.h"

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

// One voltaris-adapter-emulator from the build's bin folder, with its socket,
// trace and image files in one folder. Stopped when destroyed.
class EmulatorProcess
{
public:
    // The files go into a temporary folder of the object's own.
    EmulatorProcess();
    // The files go into `folder`, so every run serves the same socket path.
    explicit EmulatorProcess(const QString &folder);
    ~EmulatorProcess();

    // Starts the emulator with these options besides --socket and --trace and
    // waits until it listens. A running emulator is stopped first.
    bool start(const QStringList &options = {});
    // start() playing `chip` (an emulator --chip name) with these EEPROM rows
    // in the image file.
    bool startChip(const QString &chip, const QMap<int, uint32_t> &rows, const QStringList &options = {});
    void stop();
    // Stops the process where it is, as a debugger or a suspended terminal
    // job does: its socket stays open, but nothing answers. resume() lets it
    // go on; stop() resumes it first.
    void pause();
    void resume();
    // What the emulator printed while starting; its errors go to the test's
    // error output.
    QString failure() const { return failure_; }
    // Makes the adapter layer use this emulator as its only adapter.
    void useAsAdapter() const;

    QString socketPath() const;
    QString folder() const { return folder_; }
    QString imagePath() const;
    // The EEPROM rows as the chip holds them now.
    QMap<int, uint32_t> image() const;
    // Lines of the trace file, from line `from` on.
    QStringList trace(int from = 0) const;
    // The requests ("> " lines) and the bus events ("= " lines), without prefix.
    QStringList requests(int from = 0) const;
    QStringList events(int from = 0) const;
    // The bus events with the times the emulated line saw them.
    QList<TraceFile::TimedEvent> timedEvents(int from = 0) const;
    // Number of trace lines so far: a mark for the calls above.
    int mark() const;

private:
    QString tracePath() const;

    std::unique_ptr<QTemporaryDir> temporary_;
    const QString folder_;
    QProcess process_;
    bool paused_ = false;
    QString failure_;
};

#endif // EMULATORPROCESS_H
