#ifndef LINFRAMETEMPLATESOURCE_H
#define LINFRAMETEMPLATESOURCE_H

#include "interfaces/lin_frame.h"
#include "templates/template_expander.h"

// The frame behind a frame row of the LIN frame model or the LIN batch model.
class LinFrameTemplateSource : public TemplateSource
{
public:
    enum Code {
        IdCode = 256,
        SizeCode = 257,
        DirectionCode = 258,        // "RX" or "TX"
        FirstDataCode = 259,        // data bytes 0 to 7: 259 to 266
        LastDataCode = 266,
        SynchCode = 269,
        ChecksumCode = 270,
        StatusCode = 271,           // shown once: reading it clears the status
        NameCode = 273
    };

    // Which frames keep count of their received data bytes, for the "?" flag.
    enum ReceivedRule {
        EveryFrameCounts,           // frame model: RX frames never count, so show "-"
        TxFrameCounts               // batch model: RX data bytes always show
    };

    LinFrameTemplateSource(LIN_FRAME_t &frame, ReceivedRule rule);

    QVariant value(int code) override;
    bool hidesData(int code) const override;
    bool notYetReceived(int code) const override;

private:
    LIN_FRAME_t &m_frame;
    ReceivedRule m_rule;
};

#endif // LINFRAMETEMPLATESOURCE_H
