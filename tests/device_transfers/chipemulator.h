#ifndef CHIPEMULATOR_H
#define CHIPEMULATOR_H

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>

// The adapter emulator of the build playing one regulator chip. Every run
// serves the same socket path, since the profile learns the path once, and
// keeps the chip's EEPROM in an image file that the test prepares and reads.
class ChipEmulator
{
public:
    // Socket, image and trace files go into `folder`.
    explicit ChipEmulator(const QString &folder);
    ~ChipEmulator();
    ChipEmulator(const ChipEmulator &) = delete;
    ChipEmulator &operator=(const ChipEmulator &) = delete;

    // Starts the chip (an emulator --chip name) on the identifiers of
    // `alternator` (1 or 2) with these EEPROM rows and further options (chip
    // faults), and waits until it listens. A running chip is stopped first.
    bool start(const QString &chip, int alternator, const QMap<int, uint32_t> &rows,
               const QStringList &options = {});
    void stop();

    QString socketPath() const;
    // The EEPROM rows as the chip holds them now.
    QMap<int, uint32_t> image() const;
    // Requests the emulator got from `from` on; mark() is the count so far.
    QStringList requests(int from = 0) const;
    int mark() const;

private:
    QString file(const char *name) const;

    const QString folder;
    QProcess process;
};

#endif // CHIPEMULATOR_H
