/*
 * Runs the adapter emulator as a child process for end-to-end tests. start writes the EEPROM image
 * into the temporary folder, launches the emulator from the test binary's folder with the socket,
 * chip and image paths, and collects its output until it reports "listening on". imageRows reads
 * the image file back and returns the row values in file order. The destructor stops an emulator
 * that is still running.
 */
#include "emulatorprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

const int kStartTimeout = 20000;   // milliseconds

} // namespace

EmulatorProcess::~EmulatorProcess()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // Asks the process to end first, and kills it only if it has not finished within five seconds.
    // The second wait lets the killed process be reaped.
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool EmulatorProcess::start(const QString &chip, const QList<quint32> &rows, const QStringList &extra)
{
    QFile image(imagePath());
    if (!image.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream text(&image);
    // Each line is the address and the row in hex; rows {0x1234, 5} give "0 1234" and "1 5".
    for (int address = 0; address < rows.size(); ++address)
        text << QString::number(address, 16) << ' ' << QString::number(rows.at(address), 16) << '\n';
    text.flush();
    image.close();

    const QStringList arguments = QStringList{QStringLiteral("--socket"), socketPath(), QStringLiteral("--chip"),
                                              chip, QStringLiteral("--image"), imagePath()}
                                  + extra;
    // Merged channels collect startup text whether the emulator prints it to standard output or to
    // standard error.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/voltaris-adapter-emulator"), arguments);
    QByteArray said;
    // Reading stops once the banner arrives, or when no output comes for 20 seconds or the process
    // ends. The collected text is kept as failure_ so a test can show why the start failed.
    while (!said.contains("listening on") && process_.waitForReadyRead(kStartTimeout))
        said += process_.readAll();
    failure_ = QString::fromUtf8(said);
    return said.contains("listening on");
}

QString EmulatorProcess::socketPath() const
{
    return folder_.filePath(QStringLiteral("adapter.sock"));
}

QString EmulatorProcess::imagePath() const
{
    return folder_.filePath(QStringLiteral("image.txt"));
}

QList<quint32> EmulatorProcess::imageRows() const
{
    QFile image(imagePath());
    QList<quint32> rows;
    if (!image.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    // Lines that are not two hex numbers are skipped. Addresses are not checked, so rows are
    // returned in the order they appear in the file.
    const QRegularExpression row(QStringLiteral("^\\s*([0-9A-Fa-f]+)\\s+([0-9A-Fa-f]+)\\s*$"));
    while (!image.atEnd()) {
        const QRegularExpressionMatch match = row.match(QString::fromUtf8(image.readLine()));
        if (match.hasMatch())
            rows << match.captured(2).toUInt(nullptr, 16);
    }
    return rows;
}
