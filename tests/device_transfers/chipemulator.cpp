/*
 * Runs the adapter emulator executable as a child process that plays one chip, with its socket,
 * image and trace files all in one folder. start writes the EEPROM rows into image.txt, launches
 * the emulator with those paths plus the chip, alternator and extra options, and succeeds only
 * when its first output line reports that it is listening. image() parses the image file back, and
 * requests() returns the request lines of the trace. mark() gives the current trace length so a
 * test can later ask only for the requests that came after it. stop ends the process and runs both
 * before each start and in the destructor.
 */
#include "chipemulator.h"

#include <QFile>
#include <QTextStream>

namespace {

// Bounds every wait: the process start, each wait for output, and each of the two waits while
// stopping.
constexpr int startTimeoutMs = 10000;

// Non-empty lines of a text file; a file that cannot be opened gives an empty list, so image() and
// requests() then return empty results and mark() returns 0.
QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

ChipEmulator::ChipEmulator(const QString &folder)
    : folder(folder)
{
    // Only stdout is read back, so the readiness line must arrive there; the emulator's stderr
    // goes straight to the test's own stderr.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

ChipEmulator::~ChipEmulator()
{
    stop();
}

bool ChipEmulator::start(const QString &chip, int alternator, const QMap<int, uint32_t> &rows,
                         const QStringList &options)
{
    // QProcess cannot start a second run while one is still going, and the image file is about to
    // be rewritten.
    stop();
    QFile image(file("image.txt"));
    if (!image.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&image);
    // Rows go out in ascending address order as two hex numbers, e.g. address 3 with value 0x1234
    // becomes "3 1234", the same form image() parses.
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        out << QString::number(row.key(), 16) << ' ' << QString::number(row.value(), 16) << '\n';
    out.flush();
    image.close();
    const QStringList arguments = QStringList{"--socket", socketPath(), "--trace", file("trace.txt"),
                                              "--chip", chip, "--alternator",
                                              QString::number(alternator), "--image",
                                              file("image.txt")}
        + options;
    process.start(QStringLiteral(VOLTARIS_BIN_DIR "/voltaris-adapter-emulator"), arguments);
    if (!process.waitForStarted(startTimeoutMs))
        return false;
    // Each wait gets the full timeout, so startup may take longer than 10 s in total as long as
    // partial output keeps arriving.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(startTimeoutMs))
            return false;
    }
    // Only the first complete line is checked; any other first line counts as a failed start.
    return process.readLine().contains("listening on");
}

void ChipEmulator::stop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    // The process is asked to end first; only if it is still running after the timeout is it
    // killed, and the second wait reaps it.
    process.terminate();
    if (!process.waitForFinished(startTimeoutMs))
        process.kill();
    process.waitForFinished(startTimeoutMs);
}

QString ChipEmulator::socketPath() const
{
    return file("adapter.sock");
}

QMap<int, uint32_t> ChipEmulator::image() const
{
    QMap<int, uint32_t> rows;
    for (const QString &line : linesOf(file("image.txt"))) {
        // Lines starting with '#' and lines that do not split into exactly two words are ignored;
        // a word that is not valid hex becomes 0.
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        if (words.size() == 2 && !line.startsWith(QLatin1Char('#')))
            rows.insert(words.at(0).toInt(nullptr, 16), words.at(1).toUInt(nullptr, 16));
    }
    return rows;
}

QStringList ChipEmulator::requests(int from) const
{
    QStringList requests;
    // Lines before `from` were already seen, e.g. when `from` comes from an earlier mark(); a
    // `from` past the end gives an empty list. Only "> " lines count, without their prefix.
    for (const QString &line : linesOf(file("trace.txt")).mid(from)) {
        if (line.startsWith(QLatin1String("> ")))
            requests << line.mid(2);
    }
    return requests;
}

int ChipEmulator::mark() const
{
    // Counts the same non-empty lines that requests() indexes into, so the two stay in step.
    return linesOf(file("trace.txt")).size();
}

QString ChipEmulator::file(const char *name) const
{
    // Plain concatenation; a folder that already ends in '/' gives a double slash, which file
    // paths tolerate.
    return folder + QLatin1Char('/') + QLatin1String(name);
}
