#include "transfer/wholerowaccess.h"

#include "transfer/transferplan.h"

#include <eeprom/model_eeprom_root.h>

namespace {

constexpr uint32_t rowBits = 0xFFFFFF;      // 24 bits travel per row

} // namespace

// A read renews test mode with the exit command first, so the chip takes the
// entry sequence from its sleep state.
bool WholeRowAccess::leavesBeforeRenewal() const
{
    return true;
}

// The row is read once and every byte the model holds for it is stored, the
// unselected ones included.
bool WholeRowAccess::read(IEEPROM &eeprom, const RowPlan &row, model_eeprom_root &model,
                          long &err, const std::function<void(int)> &stored) const
{
    const uint32_t value = eeprom.read_row(row.row, err);
    if (err != 0)
        return false;
    for (int byte = 0; byte < row.size; ++byte)
        model.set_byte(row.group, row.row, static_cast<uchar>(byte), (value >> (8 * byte)) & 0xFF);
    stored(row.selectedEntries);
    return true;
}

bool WholeRowAccess::writeWhole(IEEPROM &eeprom, const RowPlan &row, uint32_t value,
                                long &err) const
{
    return eeprom.write_row(row.row, value & rowBits, err);
}

RowAccess::ByteWrite WholeRowAccess::writeByte(IEEPROM &eeprom, const RowPlan &row, int byte,
                                               uint8_t value, long &err) const
{
    const uint32_t current = eeprom.read_row(row.row, err);
    if (err != 0)
        return ByteWrite::NotAttempted;
    const uint32_t mask = 0xFFu << (8 * byte);
    const uint32_t merged = ((current & ~mask) | (uint32_t(value) << (8 * byte))) & rowBits;
    return eeprom.write_row(row.row, merged, err) ? ByteWrite::Written : ByteWrite::Failed;
}

std::optional<uint32_t> WholeRowAccess::readBack(IEEPROM &eeprom, const RowPlan &row,
                                                 long &err) const
{
    if (!eeprom.select_address(row.row, err))
        return std::nullopt;
    const uint32_t value = eeprom.read_row(row.row, err);
    if (err != 0)
        return std::nullopt;
    return value;
}

std::optional<bool> WholeRowAccess::readBit(IEEPROM &eeprom, RowBit bit, long &err) const
{
    return (eeprom.read_row(bit.row, err) >> bit.bit & 1) != 0;
}
