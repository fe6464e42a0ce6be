/*
 * Moves rows through the chip's byte-wide data registers via IEEPROM byte and word calls. Reads
 * and read-backs walk the plan's selected bytes in order and stop at the first read that sets err;
 * writes are single calls reporting only whether they went out.
 */
#include "transfer/byterowaccess.h"

#include "transfer/transferplan.h"

#include <eeprom/model_eeprom_root.h>

bool ByteRowAccess::leavesBeforeRenewal() const
{
    // Renewals during a read do not leave test mode first.
    return false;
}

bool ByteRowAccess::read(IEEPROM &eeprom, const RowPlan &row, model_eeprom_root &model,
                         long &err, const std::function<void(int)> &stored) const
{
    for (const int byte : row.selectedBytes) {
        const uint8_t value = eeprom.read_byte(byte, err);
        // Bytes read before a failure stay in the model.
        if (err != 0)
            return false;
        model.set_byte(row.group, row.row, static_cast<uchar>(byte), value);
        stored(1);
    }
    return true;
}

bool ByteRowAccess::writeWhole(IEEPROM &eeprom, const RowPlan &, uint32_t value, long &err) const
{
    // Only the low 16 bits go out: 0x12345678 is sent as 0x5678.
    return eeprom.write_word(static_cast<uint16_t>(value & 0xFFFF), err);
}

RowAccess::ByteWrite ByteRowAccess::writeByte(IEEPROM &eeprom, const RowPlan &, int byte,
                                              uint8_t value, long &err) const
{
    return eeprom.write_byte(byte, value, err) ? ByteWrite::Written : ByteWrite::Failed;
}

// Selecting the row loads it afresh from the EEPROM; without that the data
// registers would still hold what was just written and prove nothing.
std::optional<uint32_t> ByteRowAccess::readBack(IEEPROM &eeprom, const RowPlan &row,
                                                long &err) const
{
    if (!eeprom.select_address(row.row, err))
        return std::nullopt;
    uint32_t value = 0;
    for (const int byte : row.selectedBytes) {
        const uint8_t read = eeprom.read_byte(byte, err);
        if (err != 0)
            return std::nullopt;
        // Byte 1 read as 0xAB lands at 0xAB00.
        value |= uint32_t(read) << (8 * byte);
    }
    return value;
}

std::optional<bool> ByteRowAccess::readBit(IEEPROM &eeprom, RowBit bit, long &err) const
{
    if (!eeprom.select_address(bit.row, err))
        return std::nullopt;
    // Bit 10 reads bit 2 of byte 1.
    const uint8_t byte = eeprom.read_byte(bit.bit / 8, err);
    return (byte >> (bit.bit % 8) & 1) != 0;
}
