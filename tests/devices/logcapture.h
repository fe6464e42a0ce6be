#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

#include <QStringList>
#include <QtGlobal>

// Collects the Qt log messages written while it exists, as "<type>: <text>"
// with type one of debug, info, warning, critical.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text);
    QtMessageHandler previous;
};

#endif // LOGCAPTURE_H
