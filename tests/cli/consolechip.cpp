/*
 * Builds the console-test view of every shipped chip once and offers helpers around it. all()
 * fills a function-local static on its first call from shippedChips(), in that table's order, and
 * named() searches it by device name. An instance builds the quick-run options and writes NVM dump
 * files in the layout the console program reads.
 */
#include "consolechip.h"

#include "shippedchips.h"

#include <QFile>
#include <QTextStream>

const QList<ConsoleChip> &ConsoleChip::all()
{
    static const QList<ConsoleChip> table = [] {
        QList<ConsoleChip> chips;
        for (const ShippedChip &shipped : shippedChips()) {
            chips.append({shipped.plugin.name, shipped.emulated.chip, shipped.plugin.step,
                          (shipped.emulated.rowBits + 7) / 8, shipped.emulated.image, shipped.emulated.dump});
        }
        return chips;
    }();
    return table;
}

const ConsoleChip &ConsoleChip::named(const QString &device)
{
    for (const ConsoleChip &entry : all()) {
        if (entry.device == device)
            return entry;
    }
    // Falls back to the first chip, so all() must not be empty.
    return all().first();
}

QString ConsoleChip::defaultReadOutput(const QList<quint32> &rows)
{
    // Needs at least three rows. Rows 5, 6 and 7 give {"1":5,"2":6,"3":7}.
    return QStringLiteral("{\"1\":%1,\"2\":%2,\"3\":%3}\n").arg(rows.at(0)).arg(rows.at(1)).arg(rows.at(2));
}

QStringList ConsoleChip::quickRun() const
{
    return {"--quickrun-eeprom", "--device=" + device, "--device-step=" + step,
            "--comm-profile=" + QString::fromLatin1(profile)};
}

QString ConsoleChip::writeDump(const QString &path, const QList<quint32> &rows) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    QTextStream text(&file);
    // The header lines always name three byte columns, whatever rowBytes is.
    text << "NVM Content; Dump Created: Mon Jan 1 00:00:00 2024\nRow;Content hex;Byte 0;Byte 1;Byte 2\n";
    for (int row = 0; row < rows.size(); ++row) {
        // The hex value is zero-padded to two digits per byte; with rowBytes 2, the value 0x3a
        // prints as 0x003a.
        text << row << ";0x" << QStringLiteral("%1").arg(rows.at(row), 2 * rowBytes, 16, QLatin1Char('0'));
        for (int byte = 0; byte < 3; ++byte) {
            // Bytes go lowest first, and those past rowBytes print as zero. For 0x0102 with
            // rowBytes 2, the bytes print as 0b00000010, 0b00000001 and 0b00000000.
            const quint32 value = byte < rowBytes ? (rows.at(row) >> (8 * byte)) & 0xFF : 0;
            text << ";0b" << QStringLiteral("%1").arg(value, 8, 2, QLatin1Char('0'));
        }
        text << '\n';
    }
    // The stream is destroyed before the file, so its text is flushed before the file closes at
    // return.
    return path;
}
