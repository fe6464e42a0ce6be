/*
 * Hooks a device object's own signals to one recording slot, so a test can read back their names
 * in emission order. It does this by walking the device's meta-object past QObject's methods and
 * connecting each signal it finds. sendError is connected a second time so its text also lands in
 * errors.
 */
#include "signalrecorder.h"

#include <QMetaMethod>

SignalRecorder::SignalRecorder(QObject *device)
{
    const QMetaObject *meta = device->metaObject();
    const QMetaMethod record = metaObject()->method(metaObject()->indexOfSlot("record()"));
    // Starting at QObject's method count skips destroyed() and QObject's other own signals.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            connect(device, meta->method(i), this, record);
    }
    connect(device, SIGNAL(sendError(QString)), this, SLOT(recordError(QString)));
}

void SignalRecorder::record()
{
    // senderSignalIndex() is valid only inside a slot called through a signal connection.
    names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name());
}

void SignalRecorder::recordError(const QString &text)
{
    errors << text;
}
