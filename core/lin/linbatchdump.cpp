/*
 * Writes a list of LIN frame and delay records to the batch dump text format and reads it back
 * into newly allocated records. Saving turns each QVariant into one line through entryLine and
 * writes through QSaveFile, so a failed write leaves the previous file in place. Loading checks
 * the title line, steps past the column heads, then parses each line by its type into a
 * LIN_FRAME_t or LIN_DELAY_t. On the first bad line it frees everything read so far and leaves the
 * caller's list unchanged.
 */
#include "lin/linbatchdump.h"

#include "files/userfile.h"
#include "interfaces/lin_frame.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

const char *const kTitle = "LIN Batch Content v2";
const char *const kColumnHeads =
    "Type;Debug;Synch Byte;Id Byte;Size;Byte 1;Byte 2;Byte 3;Byte 4;Byte 5;Byte 6;Byte 7;Byte 8;Checksum;Delay";
// Type, Debug, Synch, Id, Size, eight data bytes, Checksum and Delay; load rejects any line whose
// split count differs.
const int kColumns = 15;

enum Column { TypeColumn = 0, DebugColumn = 1, SynchColumn = 2, IdColumn = 3, SizeColumn = 4,
              FirstByteColumn = 5, ChecksumColumn = 13, DelayColumn = 14 };

// Decimal, padded with zeros to at least two digits: 5 gives "05", 125 stays "125".
QString number(unsigned value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString frameLine(const LIN_FRAME_t &frame)
{
    QStringList fields;
    const bool rx = frame.type == LinFrameRx;
    fields << (rx ? QStringLiteral("RX") : frame.type == LinFrameTx ? QStringLiteral("TX")
                                                                   : QStringLiteral("Undefined"))
           << (frame.debug ? QStringLiteral("1") : QStringLiteral("0"))
           << number(frame.synch_byte) << number(frame.id) << number(frame.size);
    // Only RX frames carry data bytes, never more than their size or eight; a Size of 2 fills Byte
    // 1 and Byte 2 and leaves the other six fields empty.
    const int dataBytes = rx ? qMin<int>(frame.size, kLinMaxDataBytes) : 0;
    for (int i = 0; i < kLinMaxDataBytes; ++i)
        fields << (i < dataBytes ? number(frame.data[i]) : QString());
    // The final empty piece is the Delay column, so a frame line has 5 + 8 + 2 = 15 fields.
    fields << (rx && frame.debug ? number(frame.checksum) : QString()) << QString();
    return fields.join(QLatin1Char(';'));
}

QString delayLine(const LIN_DELAY_t &delay)
{
    QStringList fields{QStringLiteral("Delay")};
    // Columns 1 to 13 stay empty, which puts the delay in the fifteenth field.
    for (int column = DebugColumn; column < DelayColumn; ++column)
        fields << QString();
    fields << QString::number(static_cast<quint32>(delay.delay));
    return fields.join(QLatin1Char(';'));
}

// Anything but a non-null frame or delay pointer gives a null string, which save skips instead of
// writing an empty line.
QString entryLine(const QVariant &entry)
{
    if (entry.userType() == qMetaTypeId<LIN_FRAME_t *>()) {
        if (const LIN_FRAME_t *frame = entry.value<LIN_FRAME_t *>())
            return frameLine(*frame);
    } else if (entry.userType() == qMetaTypeId<LIN_DELAY_t *>()) {
        if (const LIN_DELAY_t *delay = entry.value<LIN_DELAY_t *>())
            return delayLine(*delay);
    }
    return QString();
}

// The file is unbuffered so that a short write (disk full, size limit) shows
// here instead of vanishing in a buffer flush.
bool writeLine(QSaveFile &file, const QString &line)
{
    const QByteArray bytes = line.toLatin1() + '\n';
    return file.write(bytes) == bytes.size();
}

// --- reading ---------------------------------------------------------------

// One line without its line end, decoded as UTF-8 and cut at a NUL byte.
QString readLine(QFile &file)
{
    const QByteArray bytes = file.readLine();
    QString line = QString::fromUtf8(bytes.constData());
    if (line.endsWith(QLatin1Char('\n')))
        line.chop(1);
    // Together with the check above, this strips both "\n" and "\r\n" line ends.
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

bool toNumber(const QString &piece, quint32 &value)
{
    bool ok = false;
    value = piece.toUInt(&ok, 10);
    return ok;
}

struct FrameHead {
    bool debug = false;
    quint8 synch = 0;
    quint8 id = 0;
    int size = 0;
};

// Debug, Synch Byte, Id Byte and Size. A Size above 8 does not fit a frame.
bool readHead(const QStringList &pieces, FrameHead &head)
{
    quint32 debug = 0, synch = 0, id = 0, size = 0;
    if (!toNumber(pieces.at(DebugColumn), debug) || !toNumber(pieces.at(SynchColumn), synch)
        || !toNumber(pieces.at(IdColumn), id) || !toNumber(pieces.at(SizeColumn), size)
        || size > kLinMaxDataBytes)
        return false;
    // Only a Debug value of exactly 1 marks a debug frame. Synch and Id keep their low 8 bits.
    head.debug = debug == 1;
    head.synch = static_cast<quint8>(synch);
    head.id = static_cast<quint8>(id);
    head.size = static_cast<int>(size);
    return true;
}

LIN_FRAME_t *newFrame(int type, const FrameHead &head)
{
    auto *frame = new LIN_FRAME_t(type);
    frame->synch_byte = head.synch;
    frame->id = head.id;
    frame->size = static_cast<uint8_t>(head.size);
    frame->debug = head.debug;
    return frame;
}

// The readers below give an invalid variant when a number does not convert;
// they convert every piece they need before they make a record.
QVariant readRxFrame(const QStringList &pieces)
{
    FrameHead head;
    if (!readHead(pieces, head))
        return QVariant();
    quint32 bytes[kLinMaxDataBytes] = {};
    // Only the first Size data pieces are converted; the pieces after them may be empty. Each byte
    // keeps its low 8 bits.
    for (int i = 0; i < head.size; ++i) {
        if (!toNumber(pieces.at(FirstByteColumn + i), bytes[i]))
            return QVariant();
    }
    quint32 checksum = 0;
    // The checksum piece is read only for debug frames; otherwise the checksum stays 0.
    if (head.debug && !toNumber(pieces.at(ChecksumColumn), checksum))
        return QVariant();
    LIN_FRAME_t *frame = newFrame(LinFrameRx, head);
    for (int i = 0; i < head.size; ++i)
        frame->data[i] = static_cast<uint8_t>(bytes[i]);
    frame->checksum = static_cast<uint8_t>(checksum);
    return QVariant::fromValue(frame);
}

// A TX frame starts as fully received, with the status its bytes leave.
QVariant readTxFrame(const QStringList &pieces)
{
    FrameHead head;
    if (!readHead(pieces, head))
        return QVariant();
    LIN_FRAME_t *frame = newFrame(LinFrameTx, head);
    // The data and checksum pieces of a TX line are never read, so its bytes and checksum start at
    // 0.
    for (int i = 0; i < head.size; ++i)
        frame->set_data_byte(i, 0);
    frame->checksum = 0;
    return QVariant::fromValue(frame);
}

QVariant readDelay(const QStringList &pieces)
{
    quint32 milliseconds = 0;
    if (!toNumber(pieces.at(DelayColumn), milliseconds))
        return QVariant();
    // The new record belongs to the caller; load frees it again if a later line fails.
    auto *delay = new LIN_DELAY_t;
    delay->delay = static_cast<int32_t>(milliseconds);
    return QVariant::fromValue(delay);
}

// Reads one entry line into entries; lines of an unknown type are skipped.
bool readEntry(const QString &line, QVariantList &entries)
{
    const QStringList pieces = line.split(QLatin1Char(';'));
    // An empty line splits into a single piece, so it also ends the load with this message.
    if (pieces.size() != kColumns) {
        qDebug() << QStringLiteral("LIN Batch load dump failed due to wrong dump version "
                                   "(number of columns don't fit --> %1 instead of 15).")
                        .arg(pieces.size());
        return false;
    }
    const QString type = pieces.at(TypeColumn);
    QVariant entry;
    if (type == QLatin1String("RX"))
        entry = readRxFrame(pieces);
    else if (type == QLatin1String("TX"))
        entry = readTxFrame(pieces);
    else if (type == QLatin1String("Delay"))
        entry = readDelay(pieces);
    else
        return true;
    if (!entry.isValid()) {
        qDebug() << "LIN Batch load dump failed due to improper file structure (dec value conversion error).";
        return false;
    }
    entries << entry;
    return true;
}

void deleteEntries(const QVariantList &entries)
{
    // read holds only frames and delays, so every entry that is not a frame is a delay.
    for (const QVariant &entry : entries) {
        if (entry.userType() == qMetaTypeId<LIN_FRAME_t *>())
            delete entry.value<LIN_FRAME_t *>();
        else
            delete entry.value<LIN_DELAY_t *>();
    }
}

bool readTitle(QFile &file)
{
    // Splitting the title at ';' leaves the version text as the first piece, so the creation date
    // is ignored. An empty first line returns false without a message.
    const QStringList pieces = readLine(file).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return false;
    if (pieces.first() != QLatin1String(kTitle)) {
        qDebug() << "LIN Batch load dump failed due to wrong dump version (header incorrect).";
        return false;
    }
    return true;
}

} // namespace

bool LinBatchDump::save(const QString &path, const QVariantList &entries)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered)) {
        qDebug() << "LIN Batch save dump failed due to write protected file (or missing permissions).";
        return false;
    }
    const QString title = QStringLiteral("%1; Dump Created: %2")
                              .arg(QLatin1String(kTitle), QDateTime::currentDateTime().toString(Qt::TextDate));
    // Once written is false, the && skips every further write.
    bool written = writeLine(file, title) && writeLine(file, QLatin1String(kColumnHeads));
    for (const QVariant &entry : entries) {
        const QString line = entryLine(entry);
        written = written && (line.isNull() || writeLine(file, line));
    }
    if (!written)
        file.cancelWriting();           // the older file stays as it was
    // After cancelWriting the commit fails, so a short write also ends here, with this message and
    // false.
    if (!file.commit()) {
        qDebug() << "LIN Batch save dump failed due to write error.";
        return false;
    }
    return true;
}

bool LinBatchDump::load(const QString &path, QVariantList &entries)
{
    QFile file(path);
    if (!UserFile::open(file, QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "LIN Batch load dump failed due to missing file (or missing permissions).";
        return false;
    }
    if (!readTitle(file))
        return false;
    // The column heads are read past without checking their content.
    readLine(file);                     // the column heads
    QVariantList read;
    while (!file.atEnd()) {
        if (!readEntry(readLine(file), read)) {
            deleteEntries(read);
            return false;
        }
    }
    // The records are appended after whatever entries already held.
    entries += read;
    return true;
}
