/*
 * Builds the semicolon-separated lines of the LIN frame log. header() gives the fixed first line.
 * cells() turns one frame into its cells, each carrying its trailing separator. It picks a byte
 * formatter from the data format name once, then uses it for the synch byte, identifier, eight
 * data cells and checksum. An unknown format gives a null formatter, so those cells are dropped.
 */
#include "lin/linframelogline.h"

#include <functional>

namespace {

const int kDataCells = 8;
const QString kSeparator = QStringLiteral(";");

using ByteFormat = std::function<QString(uint8_t)>;

QString twoHexDigits(uint8_t value)
{
    // Pads to two digits and uppercases, so 10 gives "0A".
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// Null for a format the log does not know.
ByteFormat byteFormat(const QString &dataFormat)
{
    if (dataFormat == QLatin1String("Dec"))
        return [](uint8_t value) { return QString::number(value); };
    if (dataFormat == QLatin1String("Hex"))
        return twoHexDigits;
    if (dataFormat == QLatin1String("Hex0x"))
        return [](uint8_t value) { return QStringLiteral("0x") + twoHexDigits(value); };
    return nullptr;
}

// An RX frame's data bytes are what was sent; a TX frame's what came back.
int filledDataCells(const LIN_FRAME_t &frame)
{
    const int count = frame.type == LinFrameRx ? frame.size : frame.received_length;
    // Capped so that a frame reporting 12 bytes still fills only the 8 data columns.
    return qMin(count, kDataCells);
}

} // namespace

QString LinFrameLogLine::header()
{
    return QStringLiteral("Type;Timestamp;Baudrate;Synch;ID;Data1;Data2;Data3;Data4;Data5;Data6;Data7;Data8;CS\n");
}

QStringList LinFrameLogLine::cells(const LIN_FRAME_t &frame, const QString &dataFormat)
{
    QStringList line;
    if (frame.type == LinFrameRx)
        line << QStringLiteral("RX;");
    else if (frame.type == LinFrameTx)
        line << QStringLiteral("TX;");
    line << QString::number(frame.timestamp) + kSeparator << QString::number(frame.baudrate) + kSeparator;
    if (const ByteFormat format = byteFormat(dataFormat)) {
        line << format(frame.synch_byte) + kSeparator << format(frame.id) + kSeparator;
        const int filled = filledDataCells(frame);
        for (int j = 0; j < kDataCells; ++j)
            line << (j < filled ? format(frame.data[j]) : QString()) + kSeparator;
        line << format(frame.checksum);
    }
    // The line feed is its own element and is added even when the byte cells were dropped.
    line << QStringLiteral("\n");
    return line;
}
