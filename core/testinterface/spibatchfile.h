#ifndef SPIBATCHFILE_H
#define SPIBATCHFILE_H

#include "testinterface/spibatchentry.h"

#include <QList>
#include <QString>

// The SPI batch file: one step per line, fields separated by ";".
//
//   0a5f        a word, in hexadecimal
//   Delay;25    a pause, in decimal milliseconds
//
// Reading takes the first field (and for "Delay" the second) and ignores the
// rest; a word or delay that is no number reads as 0. An empty line, "Delay"
// without a second field, a word outside 0 to ffff and a pause outside 0 to
// 5000 ms are errors.
class SpiBatchFile
{
public:
    static constexpr int kMaxDelayMs = 5000;

    // Reads the whole file. Only when every line reads are the entries handed
    // to the caller; otherwise `errorString` says why: "Cannot read file %1: %2"
    // or "Bad SPI batch file, error in row: %1" with the 0-based line index.
    static bool read(const QString &fileName, QList<SpiBatchEntry> &entries, QString &errorString);

    // Writes the entries, the old file replaced only once the new one is
    // completely written; on failure `errorString` holds the file's error text.
    static bool write(const QString &fileName, const QList<SpiBatchEntry> &entries, QString &errorString);
};

#endif // SPIBATCHFILE_H
