#ifndef CHILDRUN_H
#define CHILDRUN_H

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private home for child processes: its own settings and data folders.
class Sandbox
{
public:
    Sandbox();

    QProcessEnvironment environment() const { return env; }
    // Points a folder variable below a regular file, where nothing can be created.
    void block(const QString &variable);
    void set(const QString &variable, const QString &value) { env.insert(variable, value); }

    QString path(const QString &relative) const { return dir.filePath(relative); }
    QString settingsFile() const;
    QString defaultLogFile(const QString &program) const;

private:
    QTemporaryDir dir;
    QProcessEnvironment env;
};

struct ChildResult {
    QByteArray out;
    QByteArray err;
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::NormalExit;
};

// Runs `program` (this test program by default) as "--child <arguments>".
ChildResult runChild(const QStringList &arguments, const Sandbox &sandbox,
                     const QString &program = QString());

#endif // CHILDRUN_H
