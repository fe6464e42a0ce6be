#ifndef SIGNALRECORDER_H
#define SIGNALRECORDER_H

#include <QObject>
#include <QStringList>

// Records, in emission order, every signal a device object declares beyond
// QObject's, and the texts of its sendError signal.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    explicit SignalRecorder(QObject *device);

    QStringList names;
    QStringList errors;

private slots:
    void record();
    void recordError(const QString &text);
};

#endif // SIGNALRECORDER_H
