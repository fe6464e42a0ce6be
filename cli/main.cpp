#include "consolerunner.h"

#include "host/applicationidentity.h"
#include "host/logsetup.h"
#include "host/startoptionsparser.h"

#include <QCoreApplication>
#include <QTextStream>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

// A standard stream the caller closed gets /dev/null, opened for reading, in
// its place. Otherwise the next file or socket the program opens takes that
// descriptor, and what is meant for the stream lands in it and counts as
// written. Writing to /dev/null opened for reading fails, as writing to a
// closed stream does.
void keepStandardStreamsTaken()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int placeholder = ::open("/dev/null", O_RDONLY);
        if (placeholder >= 0 && placeholder != fd) {
            ::dup2(placeholder, fd);
            ::close(placeholder);
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    keepStandardStreamsTaken();
    QCoreApplication app(argc, argv);
    applyApplicationIdentity();
    const std::unique_ptr<StartOptions> options(parseStartOptions(QCoreApplication::arguments()));
    setupLogging(*options);

    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setCodec("UTF-8");
    err.setCodec("UTF-8");
    return ConsoleRunner(options.get(), out, err).run();
}
