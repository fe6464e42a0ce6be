#ifndef TRANSFERRECORDER_H
#define TRANSFERRECORDER_H

#include <transfer/transferevents.h>

#include <QObject>
#include <QStringList>

// Records, in order, what a transfer or load tells its host:
//   "progress 0 <max> <cur>", "entryFailed", "lowVoltage", "error <text>",
//   "preloading", "loadFinished", "loadFailed".
// Either from a device plug-in's signals or from a transfer's events.
class TransferRecorder : public QObject
{
    Q_OBJECT

public:
    TransferRecorder() = default;
    // Connects to the device plug-in's signals, directly.
    explicit TransferRecorder(QObject *device);

    TransferEvents events();

    // The recorded lines starting with `prefix`.
    QStringList only(const QString &prefix) const;
    QStringList errors() const;

    QStringList lines;

private slots:
    void progress(int min, int max, int cur);
    void entryFailed();
    void lowVoltage();
    void error(const QString &text);
    void preloading();
    void loadFinished();
    void loadFailed();
};

#endif // TRANSFERRECORDER_H
