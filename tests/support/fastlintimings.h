#ifndef FASTLINTIMINGS_H
#define FASTLINTIMINGS_H

#include <QList>

// Stores LIN timings that waste no time on an emulated line, which answers at
// once: no waits around the break or before the answer, at each of these
// rates (bits per second). Goes to the settings store the application
// identity in use names.
void storeFastLinTimings(const QList<unsigned> &baudRates);

#endif // FASTLINTIMINGS_H
