/*
 * Carries out the adapter device operations through libftdi and turns each libftdi result into the
 * FtStatus numbers. close() nulls the context, and every operation that reaches the adapter checks
 * it first, so any call after closing returns invalidHandle. Word length, stop bits, parity and
 * break are kept in members and sent in one request. Received bytes are pulled from the chip into
 * a local deque: getQueueStatus counts that deque, read consumes it, and a receive purge empties
 * it along with the chip's buffer.
 */
#include "ftdiadapterdevice.h"

#include "ftstatus.h"

#include <ftdi.h>

#include <algorithm>

namespace {

// libftdi reports failure with negative values, so zero and positive results such as byte counts
// all map to ok.
long statusOf(int result, long failure)
{
    return result < 0 ? failure : FtStatus::ok;
}

// Flow-control modes as callers pass them to setFlowControl; any other value is refused with
// invalidParameter.
constexpr unsigned short flowNone = 0x0000;
constexpr unsigned short flowRtsCts = 0x0100;
constexpr unsigned short flowDtrDsr = 0x0200;
constexpr unsigned short flowXonXoff = 0x0400;

} // namespace

void FtdiContextDeleter::operator()(ftdi_context *ftdi) const
{
    ftdi_free(ftdi);
}

FtdiAdapterDevice::FtdiAdapterDevice(FtdiContextPtr ftdi, const AdapterNode &node)
    : ftdi_(std::move(ftdi))
    , node_(node)
{
}

long FtdiAdapterDevice::close()
{
    if (!ftdi_)
        return FtStatus::invalidHandle;
    // The context is released even when closing fails, so the device counts as closed either way,
    // and bytes still buffered are dropped.
    const long status = statusOf(ftdi_usb_close(ftdi_.get()), FtStatus::ioError);
    ftdi_.reset();
    received_.clear();
    return status;
}

long FtdiAdapterDevice::setBaudRate(unsigned long baud)
{
    if (!ftdi_)
        return FtStatus::invalidHandle;
    // libftdi takes an int, so rates above 0x7FFFFFFF are clamped; its -1 means the rate cannot be
    // reached, and other negative results count as I/O failures.
    const int result = ftdi_set_baudrate(ftdi_.get(), static_cast<int>(std::min(baud, 0x7FFFFFFFul)));
    if (result == -1)
        return FtStatus::invalidBaudRate;
    return statusOf(result, FtStatus::ioError);
}

long FtdiAdapterDevice::setDataCharacteristics(unsigned char wordLength, unsigned char stopBits,
                                               unsigned char parity)
{
    // The D2XX numbers of these three settings are libftdi's enum values.
    if ((wordLength != 7 && wordLength != 8) || (stopBits != 0 && stopBits != 2) || parity > 4)
        return FtStatus::invalidParameter;
    // The values are stored first; applyLineProperties sends them together with the break state
    // last accepted by the chip.
    wordLength_ = wordLength;
    stopBits_ = stopBits;
    parity_ = parity;
    return applyLineProperties(breakOn_);
}

long FtdiAdapterDevice::setFlowControl(unsigned short mode, unsigned char xon, unsigned char xoff)
{
    if (!ftdi_)
        return FtStatus::invalidHandle;
    switch (mode) {
    case flowNone: return statusOf(ftdi_setflowctrl(ftdi_.get(), SIO_DISABLE_FLOW_CTRL), FtStatus::ioError);
    case flowRtsCts: return statusOf(ftdi_setflowctrl(ftdi_.get(), SIO_RTS_CTS_HS), FtStatus::ioError);
    case flowDtrDsr: return statusOf(ftdi_setflowctrl(ftdi_.get(), SIO_DTR_DSR_HS), FtStatus::ioError);
    // Only XON/XOFF passes the two characters on; the other modes ignore xon and xoff.
    case flowXonXoff: return statusOf(ftdi_setflowctrl_xonxoff(ftdi_.get(), xon, xoff), FtStatus::ioError);
    default: return FtStatus::invalidParameter;
    }
}

long FtdiAdapterDevice::setChars(unsigned char eventChar, bool eventEnabled,
                                 unsigned char errorChar, bool errorEnabled)
{
    if (!ftdi_)
        return FtStatus::invalidHandle;
    // When the event character fails, the error character is not set at all.
    if (ftdi_set_event_char(ftdi_.get(), eventChar, eventEnabled) < 0)
        return FtStatus::ioError;
    return statusOf(ftdi_set_error_char(ftdi_.get(), errorChar, errorEnabled), FtStatus::ioError);
}

long FtdiAdapterDevice::setTimeouts(unsigned long readMs, unsigned long writeMs)
{
    if (!ftdi_)
        return FtStatus::invalidHandle;
    // Only fields of the context change, and libftdi applies them to later transfers; nothing goes
    // to the chip, so an open device always returns ok.
    ftdi_->usb_read_timeout = static_cast<int>(std::min(readMs, 0x7FFFFFFFul));
    ftdi_->usb_write_timeout = static_cast<int>(std::min(writeMs, 0x7FFFFFFFul));
    return FtStatus::ok;
}

long FtdiAdapterDevice::setUSBParameters(unsigned long inSize, unsigned long outSize)
{
    if (!ftdi_)
        return FtStatus::invalidHandle;
    if (ftdi_read_data_set_chunksize(ftdi_.get(), inSize) < 0)
        return FtStatus::ioError;
    return statusOf(ftdi_write_data_set_chunksize(ftdi_.get(), outSize), FtStatus::ioError);
}

long FtdiAdapterDevice::setLatencyTimer(unsigned char milliseconds)
{
    if (!ftdi_)
        return FtStatus::invalidHandle;
    const int result = ftdi_set_latency_timer(ftdi_.get(), milliseconds);
    // libftdi returns -1 for a latency it does not accept.
    return result == -1 ? FtStatus::invalidParameter : statusOf(result, FtStatus::ioError);
}

long FtdiAdapterDevice::setBreakOn()
{
    return applyLineProperties(true);
}

long FtdiAdapterDevice::setBreakOff()
{
    return applyLineProperties(false);
}

long FtdiAdapterDevice::applyLineProperties(bool breakOn)
{
    if (!ftdi_)
        return FtStatus::invalidHandle;
    const int result = ftdi_set_line_property2(ftdi_.get(), static_cast<ftdi_bits_type>(wordLength_),
                                               static_cast<ftdi_stopbits_type>(stopBits_),
                                               static_cast<ftdi_parity_type>(parity_),
                                               breakOn ? BREAK_ON : BREAK_OFF);
    if (result < 0)
        return FtStatus::ioError;
    // Recorded only on success, so a later setDataCharacteristics resends the break state the chip
    // actually holds.
    breakOn_ = breakOn;
    return FtStatus::ok;
}

long FtdiAdapterDevice::purge(unsigned mask)
{
    if (!ftdi_)
        return FtStatus::invalidHandle;
    // The local buffer is cleared before the chip is flushed, so bytes already pulled do not
    // survive a receive purge; if the receive flush fails, the transmit flush is skipped.
    if (mask & FtPurge::rx) {
        received_.clear();
        if (ftdi_tciflush(ftdi_.get()) < 0)
            return FtStatus::ioError;
    }
    if (mask & FtPurge::tx)
        return statusOf(ftdi_tcoflush(ftdi_.get()), FtStatus::ioError);
    return FtStatus::ok;
}

long FtdiAdapterDevice::pull()
{
    unsigned char chunk[512];
    int count;
    // Reads continue while a whole 512-byte chunk comes back; for example, 700 waiting bytes take
    // a read of 512 and a read of 188. On failure the bytes already appended stay in the buffer.
    do {
        count = ftdi_read_data(ftdi_.get(), chunk, sizeof(chunk));
        if (count < 0)
            return FtStatus::ioError;
        received_.insert(received_.end(), chunk, chunk + count);
    } while (count == static_cast<int>(sizeof(chunk)));
    return FtStatus::ok;
}

long FtdiAdapterDevice::getQueueStatus(unsigned long &count)
{
    if (!ftdi_)
        return FtStatus::invalidHandle;
    // count is set even when pull fails, and then reports what was buffered up to the failure.
    const long status = pull();
    count = received_.size();
    return status;
}

long FtdiAdapterDevice::read(unsigned char *bytes, unsigned long wanted, unsigned long &got)
{
    got = 0;
    if (!ftdi_)
        return FtStatus::invalidHandle;
    // The chip is read at most once, and only when the buffer is short, so fewer bytes than wanted
    // can come back with ok: wanted 11 with 5 buffered and nothing new gives got 5.
    if (received_.size() < wanted) {
        const long status = pull();
        if (status != FtStatus::ok)
            return status;
    }
    got = std::min<unsigned long>(wanted, received_.size());
    std::copy_n(received_.begin(), got, bytes);
    received_.erase(received_.begin(), received_.begin() + static_cast<long>(got));
    return FtStatus::ok;
}

long FtdiAdapterDevice::write(const unsigned char *bytes, unsigned long length, unsigned long &written)
{
    written = 0;
    if (!ftdi_)
        return FtStatus::invalidHandle;
    // The adapter may accept fewer bytes than asked for; written reports how many it took.
    const int result = ftdi_write_data(ftdi_.get(), bytes, static_cast<int>(length));
    if (result < 0)
        return FtStatus::ioError;
    written = static_cast<unsigned long>(result);
    return FtStatus::ok;
}

long FtdiAdapterDevice::getDeviceInfo(AdapterNode &info)
{
    if (!ftdi_)
        return FtStatus::invalidHandle;
    // The node is the description captured at open time, not read again.
    info = node_;
    return FtStatus::ok;
}

long FtdiAdapterDevice::readEepromIds(int &vendorId, int &productId)
{
    if (!ftdi_)
        return FtStatus::invalidHandle;
    // The whole EEPROM is read and decoded before single values can be taken; if any step fails,
    // the result is eepromReadFailed and both outputs keep their values.
    if (ftdi_read_eeprom(ftdi_.get()) < 0 || ftdi_eeprom_decode(ftdi_.get(), 0) < 0)
        return FtStatus::eepromReadFailed;
    int vendor = 0;
    int product = 0;
    if (ftdi_get_eeprom_value(ftdi_.get(), VENDOR_ID, &vendor) < 0
        || ftdi_get_eeprom_value(ftdi_.get(), PRODUCT_ID, &product) < 0)
        return FtStatus::eepromReadFailed;
    vendorId = vendor;
    productId = product;
    return FtStatus::ok;
}
