/*
 * Runs a chip in the adapter emulator process and reaches it through the real USB-LIN profile, so
 * tests can check the bus traffic the EEPROM object causes. start must succeed before anything
 * else, because it launches the emulator, connects the profile and creates the EEPROM object. The
 * other methods read the emulator's events from the position stored by mark(). bus filters those
 * events, and commands and count derive from it.
 */
#include "emulatedchip.h"

#include "chipfactory.h"

#include <QRegularExpression>

bool EmulatedChip::start(const QString &chip, const QMap<int, uint32_t> &rows,
                         const QStringList &faults, int alternator)
{
    // The emulator counts alternators from 1, so index 0 is passed as "--alternator 1"; the fault
    // options follow.
    const QStringList options = QStringList {"--alternator", QString::number(alternator + 1)} + faults;
    if (!emulator_.startChip(chip, rows, options))
        return false;
    emulator_.useAsAdapter();
    profile_ = std::make_unique<Ferrocommunication>();
    profile_->services().setWaitFunction([](unsigned) {});
    profile_->services().setLineWriter([](const std::string &) {});
    // connectErr starts at -1, so a connect that returns true without setting err still counts as
    // failure.
    long connectErr = -1;
    if (!profile_->connect(0, connectErr) || connectErr != 0)
        return false;
    eeprom_ = ChipFactory::create(chip, alternator, profile_.get());
    // Marking after creation keeps the start-up traffic out of bus().
    mark();
    return true;
}

bool EmulatedChip::enter()
{
    return eeprom_->enter_programming_mode(code, err);
}

QStringList EmulatedChip::bus() const
{
    static const QRegularExpression goToSleepFrame(QStringLiteral("^frame 3C data 00"));
    QStringList lines;
    for (const QString &event : emulator_.events(mark_)) {
        // A go-to-sleep event replaces the preceding frame line only when that line is a 3C frame
        // starting with data 00, so the sleep command shows once. Any other non-frame event, or a
        // go-to-sleep without that frame before it, is dropped.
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
    return emulator_.image();
}
