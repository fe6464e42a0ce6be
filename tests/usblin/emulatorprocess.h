#ifndef EMULATORPROCESS_H
#define EMULATORPROCESS_H

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// One voltaris-adapter-emulator from the build's bin folder, with its socket
// and trace file in a temporary folder of its own. Ends with the object.
class EmulatorProcess
{
public:
    EmulatorProcess();
    ~EmulatorProcess();

    // Starts the emulator with these options besides --socket and --trace and
    // waits until it listens.
    bool start(const QStringList &options = {});
    // Makes the adapter layer use this emulator as its only adapter.
    void useAsAdapter() const;

    QString socketPath() const;
    QString folder() const;
    // Lines of the trace file, from line `from` on.
    QStringList trace(int from = 0) const;
    // The requests ("> " lines) and the bus events ("= " lines), without prefix.
    QStringList requests(int from = 0) const;
    QStringList events(int from = 0) const;
    // Number of trace lines so far: a mark for the calls above.
    int mark() const;

private:
    QStringList traceLines(int from, const QString &prefix) const;

    QTemporaryDir folder_;
    QProcess process_;
};

#endif // EMULATORPROCESS_H
