#ifndef ROWACCESS_H
#define ROWACCESS_H

#include "protocol/eepromaccess.h"
#include "protocol/rowbit.h"

#include <interfaces/ieeprom.h>

#include <cstdint>
#include <functional>
#include <optional>

class model_eeprom_root;
struct RowPlan;

// How the rows of one family of chips travel through their EEPROM access
// object: byte by byte through a selected row (test-register chips) or whole
// rows at a time (chips reached through diagnostic frames). The transfers and
// the configuration detection ask this instead of the chip.
class RowAccess
{
public:
    enum class ByteWrite {
        Written,         // the byte went to the chip
        Failed,          // the write failed
        NotAttempted     // the row could not be read to merge the byte in; nothing written
    };

    virtual ~RowAccess() = default;

    // The row access of the chips reached this way; lives for the whole run.
    static const RowAccess &of(EepromAccess access);

    // Whether renewing test mode during a read leaves it first.
    virtual bool leavesBeforeRenewal() const = 0;

    // Reads the row's selected bytes into the model, the row address already
    // selected. `stored` hears, after each chip read, how many selected
    // entries it served. False, with err set, when a read failed.
    virtual bool read(IEEPROM &eeprom, const RowPlan &row, model_eeprom_root &model, long &err,
                      const std::function<void(int)> &stored) const = 0;

    // Writes the whole row, its address already prepared.
    virtual bool writeWhole(IEEPROM &eeprom, const RowPlan &row, uint32_t value,
                            long &err) const = 0;
    // Writes one byte of the row, its address already prepared.
    virtual ByteWrite writeByte(IEEPROM &eeprom, const RowPlan &row, int byte, uint8_t value,
                                long &err) const = 0;

    // The row as the chip now holds it, its selected bytes at their places;
    // none when it could not be selected or read.
    virtual std::optional<uint32_t> readBack(IEEPROM &eeprom, const RowPlan &row,
                                             long &err) const = 0;

    // One bit of a row; none when the row could not be selected. The caller
    // looks at err for the read itself.
    virtual std::optional<bool> readBit(IEEPROM &eeprom, RowBit bit, long &err) const = 0;
};

#endif // ROWACCESS_H
