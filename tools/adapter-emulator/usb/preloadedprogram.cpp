/*
 * Spawns the command with the current environment, minus one variable and as changed by
 * UmockdevPreload::prepare. It then waits for the program and turns how it ended into a single
 * exit code.
 */
#include "preloadedprogram.h"

#include "cstringarray.h"
#include "umockdevpreload.h"

#include <QProcessEnvironment>

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

namespace {

int exitCodeOf(int status)
{
    // A normal exit passes its status through. A child killed by a signal gives 128 plus the
    // signal number, so SIGKILL gives 137.
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

} // namespace

PreloadedProgram::PreloadedProgram(const QStringList &command)
    : command_(command)
{
}

int PreloadedProgram::run(QString &error) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("VOLTARIS_ADAPTER_EMULATOR"));
    UmockdevPreload::prepare(environment);
    // Both arrays must outlive the spawn, which reads their pointers.
    CStringArray arguments(command_);
    CStringArray variables(environment.toStringList());
    pid_t child = 0;
    const int failure =
        posix_spawnp(&child, arguments.data()[0], nullptr, nullptr, arguments.data(), variables.data());
    if (failure != 0) {
        error = QStringLiteral("cannot run %1: %2")
                    .arg(command_.first(), QString::fromLocal8Bit(std::strerror(failure)));
        return notStarted;
    }
    int status = 0;
    // waitpid is retried when a signal interrupts it; any other failure is reported as notStarted.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            error = QStringLiteral("lost %1: %2").arg(command_.first(), QString::fromLocal8Bit(std::strerror(errno)));
            return notStarted;
        }
    }
    return exitCodeOf(status);
}
