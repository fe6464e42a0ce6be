#ifndef CONSOLECHIP_H
#define CONSOLECHIP_H

#include <QList>
#include <QString>
#include <QStringList>

// What the console program's end-to-end tests need of each shipped chip,
// taken from the table of shipped chips.
struct ConsoleChip {
    QString device;          // plug-in name, as listed
    QString emulated;        // the emulators' --chip
    QString step;            // the only design step
    int rowBytes;            // bytes of an EEPROM row in the chip's description
    QList<quint32> image;    // what the chip holds at start, one value per row
    QList<quint32> dump;     // what a write programs, as many rows

    // The communication profile every shipped chip is reached through.
    static constexpr const char *profile = "USB-LIN-C";

    static const QList<ConsoleChip> &all();
    // The chip of that plug-in name; the first one for a name not listed.
    static const ConsoleChip &named(const QString &device);
    // What a quick-run read prints with the default template: the first
    // three rows as JSON.
    static QString defaultReadOutput(const QList<quint32> &rows);

    // The console options of an EEPROM quick run on this chip.
    QStringList quickRun() const;
    // Writes an NVM dump of `rows` for this chip to `path`, as the console
    // program reads it: one line per row, its value and its three bytes.
    // Returns the path, or nothing when the file cannot be written.
    QString writeDump(const QString &path, const QList<quint32> &rows) const;
};

#endif // CONSOLECHIP_H
