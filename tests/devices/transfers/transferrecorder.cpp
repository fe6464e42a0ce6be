/*
 * Turns each device plug-in signal, or each event of a transfer, into one text line appended to
 * lines in arrival order, so tests can compare whole sequences. The constructor with a device
 * wires the signals, and events() hands the same slots to a transfer. only and errors filter the
 * recorded lines afterwards.
 */
#include "transferrecorder.h"

TransferRecorder::TransferRecorder(QObject *device)
{
    // SIGNAL and SLOT connections are resolved at run time. A device without one of these signals
    // only makes that one connect fail, and the others still record.
    connect(device, SIGNAL(eepromProgressChanged(int, int, int)), SLOT(progress(int, int, int)));
    connect(device, SIGNAL(eepromEntryFailed()), SLOT(entryFailed()));
    connect(device, SIGNAL(eepromLowVoltage()), SLOT(lowVoltage()));
    connect(device, SIGNAL(sendError(QString)), SLOT(error(QString)));
    connect(device, SIGNAL(sig_progress_Preloading_start()), SLOT(preloading()));
    connect(device, SIGNAL(sig_PluginLoad_finished()), SLOT(loadFinished()));
    connect(device, SIGNAL(sig_PluginLoad_failed()), SLOT(loadFailed()));
}

TransferEvents TransferRecorder::events()
{
    // Transfer progress carries no minimum, so it is recorded with min 0, in the same "progress 0
    // max cur" form as the signal.
    return {[this](int max, int cur) { progress(0, max, cur); },
            [this] { entryFailed(); },
            [this] { lowVoltage(); },
            [this](const QString &text) { error(text); }};
}

QStringList TransferRecorder::only(const QString &prefix) const
{
    QStringList matching;
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            matching << line;
    }
    return matching;
}

QStringList TransferRecorder::errors() const
{
    QStringList texts;
    for (const QString &line : only(QStringLiteral("error ")))
        texts << line.mid(6);
    return texts;
}

void TransferRecorder::progress(int min, int max, int cur)
{
    lines << QStringLiteral("progress %1 %2 %3").arg(min).arg(max).arg(cur);
}

void TransferRecorder::entryFailed()
{
    lines << QStringLiteral("entryFailed");
}

void TransferRecorder::lowVoltage()
{
    lines << QStringLiteral("lowVoltage");
}

void TransferRecorder::error(const QString &text)
{
    lines << QStringLiteral("error ") + text;
}

void TransferRecorder::preloading()
{
    lines << QStringLiteral("preloading");
}

void TransferRecorder::loadFinished()
{
    lines << QStringLiteral("loadFinished");
}

void TransferRecorder::loadFailed()
{
    lines << QStringLiteral("loadFailed");
}
