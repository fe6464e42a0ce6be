#ifndef MESSAGECAPTURE_H
#define MESSAGECAPTURE_H

#include <QStringList>
#include <QtGlobal>

// Collects every Qt message while it exists, with runs of white space
// collapsed, so tests compare the pieces of a message, not its spacing.
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QStringList messages() const;
    // The messages that contain `text`, in order.
    QStringList containing(const QString &text) const;
    int count(const QString &message) const;
    void clear();

private:
    QtMessageHandler previous;
};

// Joins the pieces of an expected message with single blanks.
QString message(const QStringList &pieces);
// A value piece as the debug stream writes it.
QString quoted(const QString &value);

#endif // MESSAGECAPTURE_H
