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
    QString folder() const { return home_.path(); }

    QString out;
    QString err;
    int exitCode = -1;

private:
    QString settingsFile() const;

    QTemporaryDir home_;
};

#endif // CONSOLEPROCESS_H
