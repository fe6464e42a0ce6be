/*
 * Keeps an EEPROM as row values in memory and answers a transfer's access calls with no bus.
 * select_address and prepare_write set the current row. Byte and word writes gather into a pending
 * mask and value, which wait_ready merges into the prepared row. read_row and write_row act on a
 * row at once. Every call appends a line to calls, and fault sets filled by a test decide which
 * calls fail.
 */
#include "fakeeeprom.h"

namespace {

QString hex(uint32_t value)
{
    // No padding: 5 becomes "0x5".
    return QStringLiteral("0x%1").arg(value, 0, 16);
}

} // namespace

FakeEeprom::~FakeEeprom()
{
    // Lets a test see that the object was deleted, through a flag it owns.
    if (destroyed)
        *destroyed = true;
}

std::function<qint64()> FakeEeprom::clock() const
{
    // The lambda holds this, so the clock must not be used after the fake is gone.
    return [this] { return now; };
}

void FakeEeprom::set_frame_ids(uint8_t rxId, uint8_t txId, int32_t checksumModel, uint8_t nad)
{
    calls << QStringLiteral("ids %1 %2 %3 %4").arg(hex(rxId), hex(txId)).arg(checksumModel)
                 .arg(hex(nad));
}

bool FakeEeprom::enter_programming_mode(EEPROM::error_code &code, long &err)
{
    calls << QStringLiteral("enter");
    // Codes are used in order: with two queued, the first two entries fail and the third succeeds.
    if (!failingEntries.isEmpty()) {
        code = failingEntries.takeFirst();
        err = 1;
        return false;
    }
    code = EEPROM::programming_mode_entered;
    err = 0;
    return true;
}

bool FakeEeprom::exit_programming_mode(EEPROM::error_code &code, long &)
{
    calls << QStringLiteral("exit");
    code = EEPROM::programming_mode_left;
    return true;
}

bool FakeEeprom::select_address(int row, long &)
{
    calls << QStringLiteral("select %1").arg(row);
    // Time and onSelect come before the refusal check, so a refused select still costs time; it
    // leaves the previous row selected.
    now += rowCostMs;
    if (onSelect)
        onSelect(row);
    if (refusedRows.contains(row))
        return false;
    selected = row;
    return true;
}

uint8_t FakeEeprom::read_byte(int byte, long &err)
{
    calls << QStringLiteral("read_byte %1").arg(byte);
    err = unreadableRows.contains(selected) ? 1 : 0;
    // Example: row value 0x123456, byte 1 gives 0x34; an unreadable row gives 0.
    return err ? 0 : uint8_t(readable(selected) >> (8 * byte));
}

uint32_t FakeEeprom::read_row(int row, long &err)
{
    calls << QStringLiteral("read_row %1").arg(row);
    err = unreadableRows.contains(row) ? 1 : 0;
    return err ? 0 : readable(row);
}

bool FakeEeprom::check_status(EEPROM::error_code &code, long &)
{
    calls << QStringLiteral("status");
    const bool fault = statusFaultRows.contains(selected);
    code = fault ? EEPROM::programming_error : EEPROM::status_ok;
    return !fault;
}

bool FakeEeprom::prepare_write(int row, long &err)
{
    calls << QStringLiteral("prepare %1").arg(row);
    now += rowCostMs;
    // A refused prepare keeps the previously prepared row and its pending bytes.
    if (unpreparedRows.contains(row)) {
        err = 4;
        return false;
    }
    prepared = row;
    // A new prepare drops bytes not yet landed by wait_ready.
    pendingMask = 0;
    pendingValue = 0;
    return true;
}

bool FakeEeprom::write_byte(int byte, uint8_t value, long &err)
{
    calls << QStringLiteral("write_byte %1 %2").arg(byte).arg(hex(value));
    // Byte writes go to the prepared row; a failure is keyed by (row, byte).
    err = failingWrites.contains({prepared, byte}) ? 4 : 0;
    if (err == 0)
        program(0xFFu << (8 * byte), uint32_t(value) << (8 * byte));
    return err == 0;
}

bool FakeEeprom::write_word(uint16_t value, long &err)
{
    calls << QStringLiteral("write_word %1").arg(hex(value));
    err = failingWrites.contains({prepared, -1}) ? 4 : 0;
    // A word covers bytes 0 and 1 and fails on the (row, -1) key.
    if (err == 0)
        program(0xFFFF, value);
    return err == 0;
}

bool FakeEeprom::write_row(int row, uint32_t value, long &err)
{
    calls << QStringLiteral("write_row %1 %2").arg(row).arg(hex(value));
    err = failingWrites.contains({row, -1}) ? 4 : 0;
    // Lands at once, bypassing the pending bytes.
    if (err == 0)
        rows[row] = value;
    return err == 0;
}

// Bytes written through the data registers reach the row when it is programmed.
bool FakeEeprom::wait_ready(EEPROM::error_code &code, long &)
{
    calls << QStringLiteral("wait_ready");
    if (unreadyRows.contains(prepared)) {
        code = unreadyRows.value(prepared);
        return false;
    }
    // Example: row 0x00AABBCC with 0x5A pending in byte 1 becomes 0x00AA5ACC. An unready row keeps
    // its old value.
    rows[prepared] = (rows.value(prepared) & ~pendingMask) | (pendingValue & pendingMask);
    code = EEPROM::ready;
    return true;
}

void FakeEeprom::wait_ms(int milliseconds)
{
    now += milliseconds;
}

uint32_t FakeEeprom::readable(int row) const
{
    const uint32_t value = rows.value(row);
    // The inversion is kept to 24 bits: 0x000001 reads as 0xFFFFFE.
    return wrongReadbackRows.contains(row) ? ~value & 0xFFFFFF : value;
}

void FakeEeprom::program(uint32_t mask, uint32_t value)
{
    pendingMask |= mask;
    // A later write to the same byte replaces the earlier one.
    pendingValue = (pendingValue & ~mask) | (value & mask);
}
