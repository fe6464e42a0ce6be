/*
 * Gives the template expander a frame byte's index or its value, read from the referenced frame at
 * each call. IndexCode answers even for an index outside 0 to 7.
 */
#include "lin/linbytetemplatesource.h"

LinByteTemplateSource::LinByteTemplateSource(const LIN_FRAME_t &frame, int byteIndex)
    : m_frame(frame)
    , m_byteIndex(byteIndex)
{
}

QVariant LinByteTemplateSource::value(int code)
{
    switch (code) {
    case IndexCode:
        return m_byteIndex;
    case ValueCode:
        if (m_byteIndex < 0 || m_byteIndex >= 8)
            return QVariant();
        return int(m_frame.data[m_byteIndex]);
    default:
        return QVariant();
    }
}
