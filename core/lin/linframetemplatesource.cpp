/*
 * Answers the template expander's questions about one LIN frame. value() maps a code to a frame
 * field. hidesData() and notYetReceived() tell the expander whether a data-byte code lies past the
 * frame's size or beyond what has been received so far. The source holds a reference, so the frame
 * must outlive it.
 */
#include "lin/linframetemplatesource.h"

#include <QString>

LinFrameTemplateSource::LinFrameTemplateSource(LIN_FRAME_t &frame, ReceivedRule rule)
    : m_frame(frame)
    , m_rule(rule)
{
}

QVariant LinFrameTemplateSource::value(int code)
{
    const int dataIndex = dataByteIndexOfCode(code);
    // A negative index means the code is not a data byte.
    if (dataIndex >= 0)
        return int(m_frame.data[dataIndex]);

    switch (code) {
    case IdCode:
        return int(m_frame.id);
    case SizeCode:
        return int(m_frame.size);
    case DirectionCode:
        // Every frame that is not RX reads as TX, including a frame of any other type.
        return m_frame.type != LinFrameRx ? QStringLiteral("TX") : QStringLiteral("RX");
    case SynchCode:
        return int(m_frame.synch_byte);
    case ChecksumCode:
        return int(m_frame.checksum);
    case StatusCode: {
        const QString status = QString::fromStdString(m_frame.status);
        m_frame.status.clear();
        return status;
    }
    case NameCode:
        return QString::fromStdString(m_frame.name);
    default:
        return QVariant();
    }
}

bool LinFrameTemplateSource::hidesData(int code) const
{
    const int dataIndex = dataByteIndexOfCode(code);
    return dataIndex >= 0 && dataIndex >= m_frame.size;
}

bool LinFrameTemplateSource::notYetReceived(int code) const
{
    const int dataIndex = dataByteIndexOfCode(code);
    if (dataIndex < 0)
        return false;
    // Under the batch rule only TX frames can be flagged, so an RX frame's data never counts as
    // missing.
    if (m_rule == TxFrameCounts && m_frame.type != LinFrameTx)
        return false;
    // With 2 bytes received, bytes 0 and 1 show and byte 2 onward is flagged.
    return m_frame.received_count <= dataIndex;
}
