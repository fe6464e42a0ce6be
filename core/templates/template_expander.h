#ifndef TEMPLATE_EXPANDER_H
#define TEMPLATE_EXPANDER_H

#include <QString>
#include <QVariant>

// The record behind one row, as a column template sees it. Each row kind of
// each model (frame, byte, field, group, register row) has its own source that
// knows its codes; the expansion algorithm is shared.
class TemplateSource
{
public:
    virtual ~TemplateSource() = default;

    // Value of a code: a number, a text, or an invalid variant for codes the row
    // kind does not know (which expands to an empty text).
    virtual QVariant value(int code) = 0;

    // Byte and field rows of the LIN models print a zero value as it is ("0x0").
    virtual bool zeroRule() const { return false; }

    // Frame rows: a data code whose byte lies beyond the frame's size vanishes
    // together with its prefix and suffix.
    virtual bool hidesData(int code) const { Q_UNUSED(code); return false; }

    // Frame rows: with the "?" flag, a data byte that has not been received yet
    // is shown as "-".
    virtual bool notYetReceived(int code) const { Q_UNUSED(code); return false; }
};

// Expands a column template: parts separated by "%%%", each of the form
//   prefix{[?]innerPrefix{code[x]}innerSuffix}suffix
// A part that does not match this form contributes nothing.
QString expand_template(const QString &columnTemplate, TemplateSource &source);

// The data codes 259 to 266 name data bytes 0 to 7 of a frame; -1 for other codes.
int dataByteIndexOfCode(int code);

#endif // TEMPLATE_EXPANDER_H
