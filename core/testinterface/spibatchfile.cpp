/*
 * Reads and writes SPI batch files line by line. read() splits each line into fields, turns them
 * into one SpiBatchEntry, and stops at the first line that does not read. It hands over the list
 * only when every line read. write() builds the whole file in memory, one line per entry, and
 * passes it to WholeFile.
 */
#include "testinterface/spibatchfile.h"

#include "files/userfile.h"
#include "files/wholefile.h"
#include "testinterface/testinterfaceword.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace {

const QString kDelay = QStringLiteral("Delay");
const qlonglong kMaxWord = 0xFFFF;  // the SPI word has 16 bits

// The fields of one line: decoded as UTF-8 up to a NUL byte, line feeds
// removed, empty fields dropped.
QStringList lineFields(const QByteArray &bytes)
{
    // Decoding through constData() ends the text at the first NUL byte; the file is opened in text
    // mode, so only line feeds are left to remove.
    QString line = QString::fromUtf8(bytes.constData());
    line.remove(QLatin1Char('\n'));
    // Empty fields are dropped, so ";;0a5f" reads as the word 0a5f; a line of only separators
    // gives no fields and is an error.
    return line.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// A hexadecimal number as QString::toLongLong reads one, whatever its size.
bool isHexNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(0[xX])?[0-9a-fA-F]+\\s*$"));
    return number.match(text).hasMatch();
}

// A text that is no number reads as 0; a number the word cannot hold is refused.
std::optional<int> readWord(const QString &text)
{
    bool ok = false;
    const qlonglong word = text.toLongLong(&ok, 16);
    if (!ok)
        return isHexNumber(text) ? std::nullopt : std::optional<int>(0);
    if (word < 0 || word > kMaxWord)
        return std::nullopt;
    return static_cast<int>(word);
}

std::optional<SpiBatchEntry> readEntry(const QStringList &fields)
{
    if (fields.isEmpty())
        return std::nullopt;
    // Only a first field that is exactly "Delay" starts a pause; anything else is read as a word.
    if (fields.first() != kDelay) {
        const std::optional<int> word = readWord(fields.first());
        if (!word)
            return std::nullopt;
        return SpiBatchEntry{SpiBatchEntry::Word, *word};
    }
    if (fields.size() < 2)
        return std::nullopt;
    // A second field that is no number gives a pause of 0.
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
    QString reason;
    if (!UserFile::open(file, QIODevice::ReadOnly | QIODevice::Text, &reason)) {
        errorString = QStringLiteral("Cannot read file %1: %2").arg(fileName, reason);
        return false;
    }
    QList<SpiBatchEntry> read;
    while (!file.atEnd()) {
        const std::optional<SpiBatchEntry> entry = readEntry(lineFields(file.readLine()));
        if (!entry) {
            // read.size() counts the lines read so far, so it is the 0-based index of the failing
            // line.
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
