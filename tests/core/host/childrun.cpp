/*
 * Builds a throwaway environment for child processes and runs them. Sandbox copies the system
 * environment, points HOME and the three XDG base folders at fresh folders inside its temporary
 * directory, and forces a UTF-8 C locale. block() and set() adjust that environment afterwards.
 * runChild() starts the program with it, waits up to a minute, and gathers the output, exit code
 * and status.
 */
#include "childrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

Sandbox::Sandbox()
    : env(QProcessEnvironment::systemEnvironment())
{
    // Each variable gets a folder named after it in lower case, for example XDG_CONFIG_HOME
    // becomes <dir>/xdg_config_home, created up front.
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = dir.filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(folder);
        env.insert(variable, folder);
    }
    env.insert("LC_ALL", "C.UTF-8");
}

// Creates or truncates a regular file named blocker, then points the variable below it, for
// example HOME becomes <dir>/blocker/home. Any folder creation there fails, and repeated calls
// reuse the same file.
void Sandbox::block(const QString &variable)
{
    QFile blocker(dir.filePath("blocker"));
    blocker.open(QIODevice::WriteOnly);
    env.insert(variable, blocker.fileName() + "/" + variable.toLower());
}

// Follows XDG_CONFIG_HOME as the environment holds it now, so a later block() of that variable
// moves this path too.
QString Sandbox::settingsFile() const
{
    return env.value("XDG_CONFIG_HOME") + "/Halvane Technologies AG/Voltaris.conf";
}

QString Sandbox::defaultLogFile(const QString &program) const
{
    return env.value("XDG_DATA_HOME") + "/Halvane Technologies AG/Voltaris/" + program + ".log";
}

ChildResult runChild(const QStringList &arguments, const Sandbox &sandbox, const QString &program)
{
    QProcess process;
    process.setProcessEnvironment(sandbox.environment());
    process.start(program.isEmpty() ? QCoreApplication::applicationFilePath() : program,
                  QStringList{"--child"} + arguments);
    ChildResult result;
    // On a timeout the default result is returned, with exitCode -1 and no output.
    if (!process.waitForFinished(60000))
        return result;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.exitCode = process.exitCode();
    result.status = process.exitStatus();
    return result;
}
