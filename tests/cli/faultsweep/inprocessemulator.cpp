/*
 * Runs the adapter emulator's server on a thread of its own. Every touch of server_ is sent to
 * that thread with a blocking queued call, so the server is made, started and destroyed there
 * while the calling thread waits.
 */
#include "inprocessemulator.h"

#include <emulatoroptions.h>
#include <emulatorserver.h>

InProcessEmulator::InProcessEmulator(const VirtualClock &clock)
    : clock_(clock)
    , threadContext_(new QObject)
{
    // invokeMethod picks its thread from the context object, so moving it before the start makes
    // every lambda given to it run in thread_.
    threadContext_->moveToThread(&thread_);
    thread_.start();
}

InProcessEmulator::~InProcessEmulator()
{
    // The server is destroyed on its own thread before the thread stops; once the thread has quit,
    // a blocking queued call would never return.
    QMetaObject::invokeMethod(threadContext_, [this] { server_.reset(); },
                              Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete threadContext_;
}

QString InProcessEmulator::socketPath() const
{
    return folder_.filePath(QStringLiteral("adapter"));
}

bool InProcessEmulator::arm(const QStringList &options, QString &error)
{
    const QStringList arguments = QStringList {QStringLiteral("voltaris-adapter-emulator"),
                                               QStringLiteral("--socket"), socketPath()}
                                  + options;
    bool started = false;
    QMetaObject::invokeMethod(
        threadContext_,
        [&] {
            // Drops the previous server first, so the new one can listen on the same socket path.
            server_.reset();
            EmulatorOptions parser([this] { return clock_.now(); });
            EmulatorConfig config;
            if (parser.parse(arguments, config, error) != EmulatorOptions::Run)
                return;
            server_ = std::make_unique<EmulatorServer>(std::move(config));
            started = server_->start(error);
        },
        Qt::BlockingQueuedConnection);
    return started;
}
