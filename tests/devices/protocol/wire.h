#ifndef WIRE_H
#define WIRE_H

#include <QString>
#include <QStringList>

// The expected traffic of the test-register chips, written out by hand: each
// named register access with its four data bytes and both checksums.
namespace Wire {

// "send <rx id> <data> <checksum>" of the named access for the chip.
QString write(const QString &chip, const QString &access, int alternator = 0);
// "sendreceive <rx id> <data> <checksum> -> <tx id>" of the named access.
QString read(const QString &chip, const QString &access, int alternator = 0);
// The emulator's trace of the named command frame:
// "frame <rx id> data <data> checksum <checksum> classic|enhanced".
QString onBus(const QString &chip, const QString &access, int alternator = 0);
// "header <tx id>": how the emulator's trace of an answer fetch starts.
QString header(const QString &chip, int alternator = 0);
// The same line `count` times.
QStringList times(int count, const QString &line);
// Attempts of one register read: 6 for KVR2730 and KVR2745, 4 for KVR2760.
int exchangesOfSilentRead(const QString &chip);

} // namespace Wire

#endif // WIRE_H
