/*
 * Runs the adapter emulator as a child process whose socket and trace file live in a
 * QTemporaryDir, and reads its trace back for tests. start() launches it and succeeds only once
 * its first stdout line reports that it is listening. useAsAdapter() exports the socket path
 * through the environment for the adapter layer. mark() counts the trace lines so far, so later
 * requests(mark) and events(mark) calls see only what came after. The destructor ends a running
 * emulator, first asking it to terminate and then killing it.
 */
#include "emulatorprocess.h"

#include <QDir>
#include <QFile>

namespace {
// One timeout serves three waits: process start, each wait for output, and the wait for exit in
// the destructor.
constexpr int startTimeoutMs = 10000;
}

EmulatorProcess::EmulatorProcess()
    : folder_(QDir::tempPath() + QStringLiteral("/usblin-XXXXXX"))
{
    // The emulator's stderr passes through to the test's stderr, and only stdout is read, for the
    // listening line.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

EmulatorProcess::~EmulatorProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        // Gives the emulator up to 10 seconds to exit after terminate() before it is killed.
        if (!process_.waitForFinished(startTimeoutMs))
            process_.kill();
    }
}

bool EmulatorProcess::start(const QStringList &options)
{
    const QStringList arguments = QStringList { QStringLiteral("--socket"), socketPath(),
                                                QStringLiteral("--trace"), folder() + QStringLiteral("/trace.txt") }
        + options;
    process_.start(QStringLiteral(VOLTARIS_BIN_DIR "/voltaris-adapter-emulator"), arguments);
    if (!process_.waitForStarted(startTimeoutMs))
        return false;
    // Loops until a whole first line is there, because a partial line is not yet readable as a
    // line. Each wait may take up to the full timeout.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(startTimeoutMs))
            return false;
    }
    // Only the first line is checked. Any other first line, such as an error message, counts as a
    // failed start.
    return process_.readLine().contains("listening on");
}

void EmulatorProcess::useAsAdapter() const
{
    qputenv("VOLTARIS_ADAPTER_EMULATOR", socketPath().toLocal8Bit());
}

QString EmulatorProcess::socketPath() const
{
    return folder() + QStringLiteral("/adapter.sock");
}

QString EmulatorProcess::folder() const
{
    return folder_.path();
}

QStringList EmulatorProcess::trace(int from) const
{
    QFile file(folder() + QStringLiteral("/trace.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.mid(from);
}

QStringList EmulatorProcess::requests(int from) const
{
    return traceLines(from, QStringLiteral("> "));
}

QStringList EmulatorProcess::events(int from) const
{
    return traceLines(from, QStringLiteral("= "));
}

int EmulatorProcess::mark() const
{
    return trace().size();
}

QStringList EmulatorProcess::traceLines(int from, const QString &prefix) const
{
    QStringList lines;
    for (const QString &line : trace(from)) {
        if (line.startsWith(prefix))
            lines << line.mid(prefix.size());
    }
    return lines;
}
