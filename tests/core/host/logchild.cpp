/*
 * Runs inside the child process that the logging tests start. runLogChild() picks a scenario by
 * its first argument and passes the remaining arguments on. Each scenario installs a handler from
 * loghandlers by name, optionally opening a log file into the shared logStream first. It then
 * emits messages through the regular Qt macros, so the parent can inspect stdout, stderr and the
 * file. An unknown scenario returns 2.
 */
#include "logchild.h"

#include "host/loghandlers.h"
#include "host/logsetup.h"
#include "host/startoptionsparser.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

// An unknown name yields a null handler, which qInstallMessageHandler takes as restoring Qt's
// default handler.
QtMessageHandler handlerNamed(const QString &name)
{
    static const QHash<QString, QtMessageHandler> handlers{
        {"log_console_file", log_console_file}, {"log_console", log_console},
        {"log_file", log_file}, {"log_none", log_none}};
    return handlers.value(name);
}

// Sets the log stream the way start-up does, then installs the handler.
void install(const QString &handler, const QString &logFile)
{
    // An empty path leaves logStream as it was; the file and stream opened here stay alive for the
    // rest of the process.
    if (!logFile.isEmpty()) {
        auto *file = new QFile(logFile);
        file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        logStream = new QTextStream(file);
    }
    qInstallMessageHandler(handlerNamed(handler));
}

void logMessage(QtMsgType type, const QString &text)
{
    // The text goes through a "%s" format so that percent signs in it are not read as format
    // directives.
    const QByteArray utf8 = text.toUtf8();
    switch (type) {
    case QtDebugMsg: qDebug("%s", utf8.constData()); break;
    case QtWarningMsg: qWarning("%s", utf8.constData()); break;
    case QtCriticalMsg: qCritical("%s", utf8.constData()); break;
    case QtInfoMsg: qInfo("%s", utf8.constData()); break;
    case QtFatalMsg: qFatal("%s", utf8.constData()); break;
    }
}

// An empty tag maps to info; a tag missing from the table yields the default-constructed value,
// QtDebugMsg.
QtMsgType typeOfTag(const QString &tag)
{
    static const QHash<QString, QtMsgType> types{
        {"[D]", QtDebugMsg}, {"[W]", QtWarningMsg}, {"[C]", QtCriticalMsg}, {"", QtInfoMsg}};
    return types.value(tag);
}

int messages(const QStringList &args)
{
    install(args.value(0), args.value(1));
    for (const ChildMessage &message : childMessages())
        logMessage(typeOfTag(message.tag), message.text);
    return 0;
}

int threads(const QStringList &args)
{
    install("log_console_file", args.value(0));
    const QString payload(200, QLatin1Char('x'));
    std::vector<std::thread> writers;
    // Each thread logs childLinesPerThread numbered lines. The parent checks each thread's order
    // and that no line was split or merged.
    for (int t = 0; t < childThreads; ++t) {
        writers.emplace_back([t, &payload] {
            for (int n = 0; n < childLinesPerThread; ++n)
                qDebug("thread %d message %d %s", t, n, qPrintable(payload));
        });
    }
    for (std::thread &writer : writers)
        writer.join();
    return 0;
}

int fatal(const QStringList &args)
{
    install(args.value(0), args.value(1));
    qDebug("before the fatal message");
    // The line after this shows up only if the process survives the fatal message, and the parent
    // expects it to be absent.
    qFatal("fatal message \u00e4");
    std::puts("still running after the fatal message");
    return 0;
}

int setup(const QStringList &args)
{
    // The marker is args[0]; the remaining options are parsed as if given on the program's own
    // command line, behind its path.
    QStringList commandLine{QCoreApplication::applicationFilePath()};
    commandLine << args.mid(1);
    const std::unique_ptr<StartOptions> options(parseStartOptions(commandLine));
    setupLogging(*options);
    qDebug("%s", qPrintable(args.value(0)));
    return 0;
}

int defaultPath()
{
    // Printed with a trailing newline, which the parent trims.
    std::printf("%s\n", defaultLogFilePath().toUtf8().constData());
    return 0;
}

} // namespace

QList<ChildMessage> childMessages()
{
    return {
        {"[D]", "debug text"},
        {"[W]", "warning text"},
        {"[C]", "critical text"},
        {"", "info text"},
        {"[D]", ""},
        {"[D]", "first line\nsecond line"},
        {"[W]", QString::fromUtf8("Gr\u00fc\u00dfe \u03a9 \u26a1")},
    };
}

int runLogChild(const QStringList &arguments)
{
    const QString scenario = arguments.value(0);
    const QStringList args = arguments.mid(1);
    if (scenario == "messages")
        return messages(args);
    if (scenario == "threads")
        return threads(args);
    if (scenario == "fatal")
        return fatal(args);
    if (scenario == "setup")
        return setup(args);
    if (scenario == "default-path")
        return defaultPath();
    return 2;
}
