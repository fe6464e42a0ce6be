#ifndef CONSOLEPROCESS_H
#define CONSOLEPROCESS_H

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs the built voltaris-cli as a process with a home, settings and data
// folders of its own, so no real user's settings or logs are touched.
class ConsoleProcess
{
public:
    ConsoleProcess();

    // Stores a setting where the child's settings store finds it.
    void setSetting(const QString &group, const QString &key, const QString &value);
    // `adapters` becomes the child's VOLTARIS_ADAPTER_EMULATOR.
    bool run(const QStringList &arguments, const QString &adapters);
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
    bool execute(const QString &program, const QStringList &arguments, const QString &adapters);

    QTemporaryDir home_;
};

#endif // CONSOLEPROCESS_H
