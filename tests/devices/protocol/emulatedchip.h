#ifndef EMULATEDCHIP_H
#define EMULATEDCHIP_H

#include "emulatorprocess.h"
#include "ferrocommunication.h"

#include <interfaces/ieeprom.h>

#include <QMap>
#include <QStringList>

#include <memory>

// A chip played by the adapter emulator, reached through the USB-LIN profile,
// with the EEPROM access object a load of that chip would create. Waits of the
// profile are skipped; the EEPROM object waits for real.
class EmulatedChip
{
public:
    // Starts the emulator for the chip at alternator index 0 or 1, with the
    // given EEPROM rows and chip fault options, and connects the profile.
    bool start(const QString &chip, const QMap<int, uint32_t> &rows = {},
               const QStringList &faults = {}, int alternator = 0);

    IEEPROM &eeprom() { return *eeprom_; }
    // Enters test mode; false when the chip refused.
    bool enter();

    // The bus as the emulator saw it since the last mark(): "frame ..." for
    // each published frame (the go-to-sleep frame as "go-to-sleep") and
    // "header <id> response <bytes>" or "header <id> no response" per fetch.
    QStringList bus() const;
    void mark();
    // bus() without the answer fetches: the frames the master published.
    QStringList commands() const;
    // Lines of bus() that start with `start`.
    int count(const QString &start) const;

    // The rows of the emulator's image file.
    QMap<int, uint32_t> image() const;

    EEPROM::error_code code = EEPROM::programming_error;
    long err = 0;

private:
    EmulatorProcess emulator_;
    std::unique_ptr<Ferrocommunication> profile_;
    std::unique_ptr<IEEPROM> eeprom_;
    int mark_ = 0;
};

#endif // EMULATEDCHIP_H
