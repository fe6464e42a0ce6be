#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

#include <QStringList>
#include <QtGlobal>

// Collects the Qt log messages written while it exists, from any thread.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // "<type>: <text>" with type one of debug, info, warning, critical.
    QStringList lines() const;
    // The texts alone with runs of white space collapsed, so that tests
    // compare the pieces of a message, not its spacing.
    QStringList messages() const;
    // The messages that contain `text`, in order.
    QStringList containing(const QString &text) const;
    int count(const QString &message) const;
    void clear();

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text);
    QtMessageHandler previous;
};

// Joins the pieces of an expected message with single blanks.
QString message(const QStringList &pieces);
// A value piece as the debug stream writes it.
QString quoted(const QString &value);

#endif // LOGCAPTURE_H
