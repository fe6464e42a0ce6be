#ifndef PRELOADEDPROGRAM_H
#define PRELOADEDPROGRAM_H

#include <QStringList>

// Runs a program with the umockdev preload library, so that it sees this
// process's UsbTestBed, and without VOLTARIS_ADAPTER_EMULATOR, so that it
// takes real adapters as on a bench. It inherits standard input and output.
class PreloadedProgram
{
public:
    static constexpr int notStarted = 127;

    explicit PreloadedProgram(const QStringList &command);

    // Runs it to its end. Returns its exit code, 128 + the signal that ended
    // it, or notStarted with a reason in `error`.
    int run(QString &error) const;

private:
    QStringList command_;
};

#endif // PRELOADEDPROGRAM_H
