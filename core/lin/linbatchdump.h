#ifndef LINBATCHDUMP_H
#define LINBATCHDUMP_H

#include <QString>
#include <QVariantList>

// The LIN batch dump: a text file of semicolon-separated fields.
//
//   LIN Batch Content v2; Dump Created: <date and time>
//   Type;Debug;Synch Byte;Id Byte;Size;Byte 1;...;Byte 8;Checksum;Delay
//   RX;0;85;60;02;01;02;;;;;;;;
//   TX;0;85;125;08;;;;;;;;;;
//   Delay;;;;;;;;;;;;;;25
//
// One line per entry, 15 fields each. Numbers are decimal, frame numbers at
// least two digits. Data bytes are kept for RX frames only, the checksum for
// debug RX frames only. Failures are logged at debug level.
class LinBatchDump
{
public:
    // Writes the entries (each a LIN_FRAME_t* or LIN_DELAY_t*) to path. The old
    // file is replaced only once the new one is completely written.
    static bool save(const QString &path, const QVariantList &entries);

    // Reads the entries of path. Only when the whole file reads are the new
    // records (allocated here, handed to the caller) appended to entries.
    static bool load(const QString &path, QVariantList &entries);
};

#endif // LINBATCHDUMP_H
