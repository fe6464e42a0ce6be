#include "testinterface/spibatchfile.h"

#include "files/wholefile.h"
#include "testinterface/testinterfaceword.h"

#include <QFile>
#include <QStringList>

#include <optional>

namespace {

const QString kDelay = QStringLiteral("Delay");

// The fields of one line: decoded as UTF-8 up to a NUL byte, line feeds
// removed, empty fields dropped.
QStringList lineFields(const QByteArray &bytes)
{
    QString line = QString::fromUtf8(bytes.constData());
    line.remove(QLatin1Char('\n'));
    return line.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

std::optional<SpiBatchEntry> readEntry(const QStringList &fields)
{
    if (fields.isEmpty())
        return std::nullopt;
    if (fields.first() != kDelay)
        return SpiBatchEntry{SpiBatchEntry::Word, fields.first().toInt(nullptr, 16)};
    if (fields.size() < 2)
        return std::nullopt;
    const int delay = fields.at(1).toInt();
    if (delay < 0 || delay > SpiBatchFile::kMaxDelayMs)
        return std::nullopt;
    return SpiBatchEntry{SpiBatchEntry::Delay, delay};
}

QByteArray entryLine(const SpiBatchEntry &entry)
{
    const QString text = entry.kind == SpiBatchEntry::Delay ? kDelay + QLatin1Char(';') + QString::number(entry.value)
                                                            : TestInterfaceWord::hexDigits(entry.value, 4);
    return text.toLatin1() + '\n';
}

} // namespace

bool SpiBatchFile::read(const QString &fileName, QList<SpiBatchEntry> &entries, QString &errorString)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        errorString = QStringLiteral("Cannot read file %1: %2").arg(fileName, file.errorString());
        return false;
    }
    QList<SpiBatchEntry> read;
    while (!file.atEnd()) {
        const std::optional<SpiBatchEntry> entry = readEntry(lineFields(file.readLine()));
        if (!entry) {
            errorString = QStringLiteral("Bad SPI batch file, error in row: %1").arg(read.size());
            return false;
        }
        read << *entry;
    }
    entries = read;
    return true;
}

bool SpiBatchFile::write(const QString &fileName, const QList<SpiBatchEntry> &entries, QString &errorString)
{
    QByteArray lines;
    for (const SpiBatchEntry &entry : entries)
        lines += entryLine(entry);
    return WholeFile::write(fileName, lines, &errorString);
}
