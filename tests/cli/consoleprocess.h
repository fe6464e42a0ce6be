#ifndef CONSOLEPROCESS_H
#define CONSOLEPROCESS_H

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs the built voltaris-cli as a process with a home, settings and data
// folders of its own, so no real user's settings or logs are touched.
class ConsoleProcess
{
public:
    // Where the child's standard output goes: to `out`, to a device that is
    // always full, or nowhere, the stream closed before the program starts.
    enum class Output { Captured, FullDevice, Closed };

    ConsoleProcess();
    ~ConsoleProcess();

    // Stores a setting where the child's settings store finds it.
    void setSetting(const QString &group, const QString &key, const QString &value);
    void setOutput(Output output) { output_ = output; }
    // `adapters` becomes the child's VOLTARIS_ADAPTER_EMULATOR.
    bool run(const QStringList &arguments, const QString &adapters);
    // run() in two steps, for a test that acts while the program runs.
    bool start(const QStringList &arguments, const QString &adapters);
    bool finish();
    // Runs it over the USB-level adapter model: voltaris-usb-emulator with
    // `modelOptions` starts it, and it takes its libftdi backend.
    bool runOverUsb(const QStringList &modelOptions, const QStringList &arguments);
    // Whether the program ended with `code`, as its exit code and as the last
    // line on standard error; says what it printed when not.
    bool endsWithExitCode(int code) const;
    QString folder() const { return home_.path(); }

    QString out;
    QString err;
    int exitCode = -1;

private:
    QString settingsFile() const;
    bool launch(const QString &program, const QStringList &arguments, const QString &adapters);

    QTemporaryDir home_;
    Output output_ = Output::Captured;
    QProcess process_;
};

#endif // CONSOLEPROCESS_H
