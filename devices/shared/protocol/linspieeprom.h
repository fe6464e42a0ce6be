#ifndef LINSPIEEPROM_H
#define LINSPIEEPROM_H

#include "protocol/eeprom_settings_t.h"
#include "protocol/linchecksum.h"

#include <interfaces/ieeprom.h>
#include <interfaces/lin_frame.h>

#include <cstdint>

class ICommunication;
class IDevice;

// What both EEPROM protocols of the regulator chips share: the identifiers
// taken from the plug-in's settings, the go-to-sleep request, the busy wait
// and the LINSPI debug lines. The protocols themselves are the subclasses
// TestRegisterEeprom and DiagnosticFrameEeprom.
class LinspiEeprom : public IEEPROM
{
public:
    // Stores the RX and TX identifiers; the checksum model and the node
    // address belong to the protocols that use them.
    void set_frame_ids(uint8_t rxId, uint8_t txId, int32_t checksumModel, uint8_t nad) override;
    // Spins on a monotonic timer without sleeping or yielding.
    void wait_ms(int milliseconds) override;

protected:
    // Takes the identifiers of the settings' alternator in use.
    LinspiEeprom(const eeprom_settings_t &settings, ICommunication *profile, IDevice *plugin);

    // The LIN go-to-sleep command; the profile builds the frame itself.
    bool goToSleep(long &err);
    // A frame with the fields both protocols set: synch byte, size, 19200 baud.
    static LIN_FRAME_t frame(int32_t type, uint8_t id, uint8_t size);
    // Whether an answer the profile fetched can be used: it arrived whole
    // (`received`), its checksum is right for the chip's checksum model, and
    // it holds data (an all-zero answer is a chip that said nothing). Anything
    // else is a failed exchange, whatever its data bytes show.
    static bool usable(bool received, const LIN_FRAME_t &answer, ChecksumModel model);

    // "EEPROM LINSPI(<ms>):\tTX=[..]x4", optionally followed by "\tRX=[..]x4".
    static void logCommand(const uint8_t *tx);
    static void logExchange(const uint8_t *tx, const uint8_t *rx);
    // Logged before every attempt after the first one of a read.
    static void logResponseFailure(int attempt);

    ICommunication *profile;    // not owned
    eeprom_settings_t settings;
    IDevice *plugin;            // not owned; kept for the owner, not used here
    uint8_t rx_id;              // identifier the commands are published on
    uint8_t tx_id;              // identifier whose header fetches the answer
};

#endif // LINSPIEEPROM_H
