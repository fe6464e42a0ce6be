#ifndef WHOLEROWACCESS_H
#define WHOLEROWACCESS_H

#include "transfer/rowaccess.h"

// Rows reached whole: each read fetches all 24 bits of a row and each write
// programs all of them, so changing a single byte reads the row, merges the
// byte in and writes the row back.
class WholeRowAccess : public RowAccess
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

#endif // WHOLEROWACCESS_H
