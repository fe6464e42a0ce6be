/*
 * Holds what the LINSPI EEPROM access variants share: the communication profile, the settings, and
 * the frame identifiers of the chosen alternator. It also provides helpers that build frames at
 * the LINSPI baud rate, busy-wait, judge whether an answer can be used, and log exchanges. Derived
 * classes send and receive through profile with these frames, and set_frame_ids replaces the
 * identifiers taken at construction.
 */
#include "protocol/linspieeprom.h"

#include <interfaces/icommunication.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QtDebug>

namespace {

constexpr uint8_t synchByte = 0x55;
constexpr uint32_t linspiBaudrate = 19200;    // bits per second
constexpr int goToSleepMode = 2;

// The low 32 bits of the wall-clock time in milliseconds, as the LINSPI lines show it.
unsigned long logTime()
{
    // Masking keeps the time within 32 bits, so it fits an unsigned long and prints with %lu.
    return static_cast<unsigned long>(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFF);
}

// Whether any of the frame's first `size` data bytes is non-zero.
bool hasData(const LIN_FRAME_t &frame)
{
    const int count = frame.size < 8 ? frame.size : 8;
    for (int i = 0; i < count; ++i) {
        if (frame.data[i] != 0)
            return true;
    }
    return false;
}

} // namespace

LinspiEeprom::LinspiEeprom(const eeprom_settings_t &settings, ICommunication *profile,
                           IDevice *plugin)
    : profile(profile)
    , settings(settings)
    , plugin(plugin)
    , rx_id(settings.rx_ids.value(settings.used_alternator))
    , tx_id(settings.tx_ids.value(settings.used_alternator))
{
}

void LinspiEeprom::set_frame_ids(uint8_t rxId, uint8_t txId, int32_t, uint8_t)
{
    rx_id = rxId;
    tx_id = txId;
}

void LinspiEeprom::wait_ms(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // This busy-waits, so the calling thread does nothing else until the time has passed.
    while (timer.elapsed() < milliseconds) {
    }
}

bool LinspiEeprom::goToSleep(long &err)
{
    LIN_FRAME_t request;
    // The frame is left as constructed; the mode argument is what selects the go-to-sleep request.
    return profile->send(request, err, goToSleepMode);
}

LIN_FRAME_t LinspiEeprom::frame(int32_t type, uint8_t id, uint8_t size)
{
    LIN_FRAME_t result(type);
    result.id = id;
    result.synch_byte = synchByte;
    result.size = size;
    result.baudrate = linspiBaudrate;
    return result;
}

bool LinspiEeprom::usable(bool received, const LIN_FRAME_t &answer, ChecksumModel model)
{
    // A frame with a matching checksum but all-zero data is still refused, and a frame of size 0
    // is never usable.
    return received && LinChecksum::matches(answer, model) && hasData(answer);
}

void LinspiEeprom::logCommand(const uint8_t *tx)
{
    // Only four bytes are printed, so callers pass a pointer to the part of the frame they want
    // shown.
    qDebug("EEPROM LINSPI(%lu):\tTX=[0x%02X][0x%02X][0x%02X][0x%02X]",
           logTime(), tx[0], tx[1], tx[2], tx[3]);
}

void LinspiEeprom::logExchange(const uint8_t *tx, const uint8_t *rx)
{
    qDebug("EEPROM LINSPI(%lu):\tTX=[0x%02X][0x%02X][0x%02X][0x%02X]"
           "\tRX=[0x%02X][0x%02X][0x%02X][0x%02X]",
           logTime(), tx[0], tx[1], tx[2], tx[3], rx[0], rx[1], rx[2], rx[3]);
}

void LinspiEeprom::logResponseFailure(int attempt)
{
    qDebug("Response failure issue #%d occured!", attempt);
}
