/*
 * Runs the adapter emulator as a child process and exposes the files it writes, all named from
 * folder_, so the image is written before the start and the trace is read afterwards. start()
 * waits for the emulator's startup message. stop(), called by start and by the destructor, resumes
 * a paused process before ending it, because a stopped process does not act on the termination
 * signal. Trace readers reopen the file on each call and take a line index from mark().
 */
#include "emulatorprocess.h"

#include "chipimage.h"
#include "tracefile.h"

#include <QDir>

#include <signal.h>

namespace {

constexpr int startTimeoutMs = 20000;
constexpr int stopTimeoutMs = 10000;

std::unique_ptr<QTemporaryDir> temporaryFolder()
{
    // QTemporaryDir replaces the XXXXXX to make the name unique and removes the folder with the
    // object.
    return std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/voltaris-emulator-XXXXXX"));
}

} // namespace

EmulatorProcess::EmulatorProcess()
    : temporary_(temporaryFolder())
    , folder_(temporary_->path())
{
    // Only stderr is forwarded to the test's error output; stdout stays readable for the startup
    // check.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

EmulatorProcess::EmulatorProcess(const QString &folder)
    : folder_(folder)
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

EmulatorProcess::~EmulatorProcess()
{
    stop();
}

bool EmulatorProcess::start(const QStringList &options)
{
    stop();
    const QStringList arguments = QStringList { QStringLiteral("--socket"), socketPath(),
                                                QStringLiteral("--trace"), tracePath() }
        + options;
    process_.start(QStringLiteral(VOLTARIS_BIN_DIR "/voltaris-adapter-emulator"), arguments);
    QByteArray said;
    // The message may arrive in pieces, so the output is gathered until it holds "listening on" or
    // 20 s pass without new output.
    while (!said.contains("listening on") && process_.waitForReadyRead(startTimeoutMs))
        said += process_.readAll();
    // Kept even on success, so failure() then shows the startup text.
    failure_ = QString::fromUtf8(said);
    return said.contains("listening on");
}

bool EmulatorProcess::startChip(const QString &chip, const QMap<int, uint32_t> &rows, const QStringList &options)
{
    // The image must exist before the emulator starts with --image pointing at it.
    if (!ChipImage::write(imagePath(), rows)) {
        failure_ = QStringLiteral("cannot write the image ") + imagePath();
        return false;
    }
    return start(QStringList { QStringLiteral("--chip"), chip, QStringLiteral("--image"), imagePath() } + options);
}

void EmulatorProcess::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    resume();
    // Terminate first and kill only if the process has not ended within 10 s, then wait again for
    // it to finish.
    process_.terminate();
    if (!process_.waitForFinished(stopTimeoutMs))
        process_.kill();
    process_.waitForFinished(stopTimeoutMs);
}

void EmulatorProcess::pause()
{
    // paused_ is set only when the signal was delivered, so resume() sends SIGCONT only to a
    // process this object stopped.
    if (process_.state() != QProcess::NotRunning && ::kill(pid_t(process_.processId()), SIGSTOP) == 0)
        paused_ = true;
}

void EmulatorProcess::resume()
{
    if (paused_ && ::kill(pid_t(process_.processId()), SIGCONT) == 0)
        paused_ = false;
}

void EmulatorProcess::useAsAdapter() const
{
    qputenv("VOLTARIS_ADAPTER_EMULATOR", socketPath().toLocal8Bit());
}

QString EmulatorProcess::socketPath() const
{
    return folder_ + QStringLiteral("/adapter.sock");
}

QString EmulatorProcess::tracePath() const
{
    return folder_ + QStringLiteral("/trace.txt");
}

QString EmulatorProcess::imagePath() const
{
    return folder_ + QStringLiteral("/image.txt");
}

QMap<int, uint32_t> EmulatorProcess::image() const
{
    return ChipImage::read(imagePath());
}

QStringList EmulatorProcess::trace(int from) const
{
    return TraceFile(tracePath()).lines(from);
}

QStringList EmulatorProcess::requests(int from) const
{
    return TraceFile(tracePath()).linesStartingWith(QStringLiteral("> "), from);
}

QStringList EmulatorProcess::events(int from) const
{
    return TraceFile(tracePath()).linesStartingWith(QStringLiteral("= "), from);
}

QList<TraceFile::TimedEvent> EmulatorProcess::timedEvents(int from) const
{
    return TraceFile(tracePath()).timedEvents(from);
}

int EmulatorProcess::mark() const
{
    // Pass this count as `from` later to see only what came after it.
    return trace().size();
}
