#ifndef LINFIELDTEMPLATESOURCE_H
#define LINFIELDTEMPLATESOURCE_H

#include "interfaces/lin_frame.h"
#include "templates/template_expander.h"

// One bit field of a frame, behind a field row of the LIN models. The statistic
// codes update the field's statistics each time they are expanded.
class LinFieldTemplateSource : public TemplateSource
{
public:
    enum Code {
        ValueTextCode = 276,
        ValueCode = 277,            // the field's current value
        NameCode = 278,
        DecodedCode = 279,          // the text of the current value in the value list
        MinCode = 281,              // smallest value seen (fields of 2 bits or more)
        MaxCode = 282,              // largest value seen (fields of 2 bits or more)
        CountCode = 283             // 1-bit fields: refreshes that found the bit set
    };

    LinFieldTemplateSource(const LIN_FRAME_t &frame, LIN_FIELD_t &field);

    QVariant value(int code) override;
    bool zeroRule() const override { return true; }

private:
    QString decodedText(int fieldValue) const;

    const LIN_FRAME_t &m_frame;
    LIN_FIELD_t &m_field;
};

#endif // LINFIELDTEMPLATESOURCE_H
