#ifndef LINBYTETEMPLATESOURCE_H
#define LINBYTETEMPLATESOURCE_H

#include "interfaces/lin_frame.h"
#include "templates/template_expander.h"

// One data byte of a frame, behind a byte row of the LIN models.
class LinByteTemplateSource : public TemplateSource
{
public:
    enum Code {
        IndexCode = 296,            // the byte's index, 0-based
        ValueCode = 297             // the byte's value
    };

    // A byteIndex outside 0 to 7 has no value.
    LinByteTemplateSource(const LIN_FRAME_t &frame, int byteIndex);

    QVariant value(int code) override;
    bool zeroRule() const override { return true; }

private:
    const LIN_FRAME_t &m_frame;
    int m_byteIndex;
};

#endif // LINBYTETEMPLATESOURCE_H
