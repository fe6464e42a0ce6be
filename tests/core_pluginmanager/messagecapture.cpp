/*
 * Sends Qt's messages into one file-level list while a MessageCapture lives. The constructor
 * installs capture as the message handler and keeps the handler it replaced, and the destructor
 * puts that one back. All instances share the same list, and each constructor empties it. The free
 * helpers message and quoted build expected texts to compare against the captured ones.
 */
#include "messagecapture.h"

namespace {

// Shared by every MessageCapture. It only fills while capture is the installed handler.
QStringList captured;

// The type and context are ignored, so messages of all levels land in one list, with white space
// collapsed by simplified.
void capture(QtMsgType, const QMessageLogContext &, const QString &text)
{
    captured << text.simplified();
}

} // namespace

MessageCapture::MessageCapture()
    : previous(qInstallMessageHandler(capture))
{
    // Drops messages left over from an earlier capture.
    captured.clear();
}

MessageCapture::~MessageCapture()
{
    // Puts back whatever handler was installed before this object, so nested captures must end in
    // reverse order.
    qInstallMessageHandler(previous);
}

QStringList MessageCapture::messages() const
{
    return captured;
}

QStringList MessageCapture::containing(const QString &text) const
{
    // Matches substrings, case-sensitively, keeping the order the messages came in.
    return captured.filter(text);
}

int MessageCapture::count(const QString &message) const
{
    // Counts only messages equal to the whole text, after the white space was collapsed.
    return captured.count(message);
}

void MessageCapture::clear()
{
    captured.clear();
}

QString message(const QStringList &pieces)
{
    return pieces.join(QLatin1Char(' '));
}

QString quoted(const QString &value)
{
    // Wraps the value in double quotes and nothing more; quotes inside the value are left as they
    // are.
    return QLatin1Char('"') + value + QLatin1Char('"');
}
