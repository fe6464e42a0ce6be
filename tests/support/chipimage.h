#ifndef CHIPIMAGE_H
#define CHIPIMAGE_H

#include <QMap>
#include <QString>

#include <cstdint>

// The adapter emulator's EEPROM image file: one row per line, row address and
// value in hexadecimal; "#" starts a comment.
class ChipImage
{
public:
    // Writes `rows` (address to value) to `path`, replacing the file.
    static bool write(const QString &path, const QMap<int, uint32_t> &rows);
    // The rows listed in `path`; none when the file cannot be read.
    static QMap<int, uint32_t> read(const QString &path);
};

#endif // CHIPIMAGE_H
