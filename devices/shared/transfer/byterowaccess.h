#ifndef BYTEROWACCESS_H
#define BYTEROWACCESS_H

#include "transfer/rowaccess.h"

// Rows reached byte by byte: the chip loads a selected row into its data
// registers, which are read and written one byte at a time; a whole row goes
// out as one 16-bit word.
class ByteRowAccess : public RowAccess
{
public:
    bool leavesBeforeRenewal() const override;
    bool read(IEEPROM &eeprom, const RowPlan &row, model_eeprom_root &model, long &err,
              const std::function<void(int)> &stored) const override;
    bool writeWhole(IEEPROM &eeprom, const RowPlan &row, uint32_t value, long &err) const override;
    ByteWrite writeByte(IEEPROM &eeprom, const RowPlan &row, int byte, uint8_t value,
                        long &err) const override;
    std::optional<uint32_t> readBack(IEEPROM &eeprom, const RowPlan &row,
                                     long &err) const override;
    std::optional<bool> readBit(IEEPROM &eeprom, RowBit bit, long &err) const override;
};

#endif // BYTEROWACCESS_H
