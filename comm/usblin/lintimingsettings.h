#ifndef LINTIMINGSETTINGS_H
#define LINTIMINGSETTINGS_H

// The break mode and the LIN timings of one baud rate, read from the shared
// settings store on every call so that a change applies to the next frame.
// All times are milliseconds.
class LinTimingSettings
{
public:
    enum BreakMode { BreakByLineSignal = 0, BreakBySlowByte = 1 };

    // The low 8 bits of the stored mode; other values than the two modes mean no break.
    static int breakMode();
    // Waits before and after the slow break byte, clamped to 0..255.
    static unsigned tpresynch(unsigned baud);
    static unsigned tsynchwait(unsigned baud);
    // Wait between the break and the frame bytes.
    static unsigned tpresend(unsigned baud);
    // Wait between the frame bytes and reading the answer.
    static unsigned treceive(unsigned baud);

    // Makes sure the two break waits of `baud` are stored, clamped to 0..255.
    static void storeClampedBreakWaits(unsigned baud);
};

#endif // LINTIMINGSETTINGS_H
