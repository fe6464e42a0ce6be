#ifndef LINTIMINGSETTINGS_H
#define LINTIMINGSETTINGS_H

#include <QSettings>

// The break mode and the LIN timings, as the shared settings store holds them
// when the object is made. A frame makes one and reads all its keys from it, so
// a change applies to the next frame without opening the store once per key.
// All times are milliseconds.
class LinTimingSettings
{
public:
    enum BreakMode { BreakByLineSignal = 0, BreakBySlowByte = 1 };

    // The low 8 bits of the stored mode; other values than the two modes mean no break.
    int breakMode() const;
    // Waits before and after the slow break byte, clamped to 0..255.
    unsigned tpresynch(unsigned baud) const;
    unsigned tsynchwait(unsigned baud) const;
    // Wait between the break and the frame bytes.
    unsigned tpresend(unsigned baud) const;
    // Wait between the frame bytes and reading the answer.
    unsigned treceive(unsigned baud) const;

    // Makes sure the two break waits of `baud` are stored, clamped to 0..255.
    static void storeClampedBreakWaits(unsigned baud);

private:
    QVariant communicationValue(const QString &key, const QVariant &fallback) const;
    unsigned clampedBreakWait(const QString &prefix, unsigned baud, int fallback) const;
    void storeClamped(const QString &prefix, unsigned baud, int fallback);

    QSettings settings_;
};

#endif // LINTIMINGSETTINGS_H
