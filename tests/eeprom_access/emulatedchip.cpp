/*
 * Runs a chip emulator behind the adapter layer and gives EEPROM tests a chip driver bound to it.
 * start writes the rows as a hex text image into the emulator's folder, starts the emulator on it
 * with the faults, connects a Ferrocommunication profile and creates the driver through
 * ChipFactory. It then sets a mark; bus, commands and count see only line events after the latest
 * mark. image reads the same file back, so a test can compare rows before and after. start must
 * succeed before enter is called, because the driver is only created there.
 */
#include "emulatedchip.h"

#include "chipfactory.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

bool EmulatedChip::start(const QString &chip, const QMap<int, uint32_t> &rows,
                         const QStringList &faults, int alternator)
{
    QFile image(imagePath());
    if (!image.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&image);
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        out << QString::number(row.key(), 16) << ' ' << QString::number(row.value(), 16) << '\n';
    out.flush();
    image.close();

    // The emulator is given the alternator plus one, while ChipFactory gets it unchanged;
    // alternator 0 becomes "--alternator 1".
    const QStringList options = QStringList {"--chip", chip, "--alternator",
                                             QString::number(alternator + 1), "--image", imagePath()}
        + faults;
    if (!emulator_.start(options))
        return false;
    emulator_.useAsAdapter();
    profile_ = std::make_unique<Ferrocommunication>();
    // Waits return at once and log lines are dropped, so the driver runs without real delays.
    profile_->services().setWaitFunction([](unsigned) {});
    profile_->services().setLineWriter([](const std::string &) {});
    long connectErr = -1;
    // A connect that returns true but reports a non-zero error still fails the start.
    if (!profile_->connect(0, connectErr) || connectErr != 0)
        return false;
    eeprom_ = ChipFactory::create(chip, alternator, profile_.get());
    // Events of the connection itself fall before this mark and do not show in bus().
    mark();
    return true;
}

bool EmulatedChip::enter()
{
    // eeprom_ is set only by a successful start; the result is the driver's answer.
    return eeprom_->enter_programming_mode(code, err);
}

QStringList EmulatedChip::bus() const
{
    // Matches a frame line for identifier 3C whose data starts with byte 00.
    static const QRegularExpression goToSleepFrame(QStringLiteral("^frame 3C data 00"));
    QStringList lines;
    for (const QString &event : emulator_.events(mark_)) {
        // A go-to-sleep event replaces the 3C frame line logged just before it, so a sleep command
        // shows once; any other event that is neither a frame nor a header is dropped.
        if (event == QLatin1String("go-to-sleep") && !lines.isEmpty()
            && goToSleepFrame.match(lines.last()).hasMatch())
            lines.last() = event;
        else if (event.startsWith(QLatin1String("frame ")) || event.startsWith(QLatin1String("header ")))
            lines << event;
    }
    return lines;
}

QStringList EmulatedChip::commands() const
{
    QStringList frames;
    for (const QString &line : bus()) {
        // Headers are left out, so only the frames the master published remain.
        if (!line.startsWith(QLatin1String("header ")))
            frames << line;
    }
    return frames;
}

void EmulatedChip::mark()
{
    mark_ = emulator_.mark();
}

int EmulatedChip::count(const QString &start) const
{
    int found = 0;
    for (const QString &line : bus()) {
        if (line.startsWith(start))
            ++found;
    }
    return found;
}

QMap<int, uint32_t> EmulatedChip::image() const
{
    QMap<int, uint32_t> rows;
    QFile file(imagePath());
    // An unreadable image gives an empty map.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        // Lines without exactly two words, such as the empty last line, are skipped; a word that
        // is not hex reads as 0.
        if (words.size() == 2)
            rows.insert(words.at(0).toInt(nullptr, 16), words.at(1).toUInt(nullptr, 16));
    }
    return rows;
}

QString EmulatedChip::imagePath() const
{
    return emulator_.folder() + QStringLiteral("/image.txt");
}
