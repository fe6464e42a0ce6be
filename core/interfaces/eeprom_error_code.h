#ifndef EEPROM_ERROR_CODE_H
#define EEPROM_ERROR_CODE_H

namespace EEPROM {

// Result codes of the EEPROM programming steps inside a device plug-in.
enum error_code {
    programming_error = 0,        // the chip reported an error after a write or a status check
    status_ok = 1,                // the status check after a row passed
    ready = 2,                    // programming finished, chip idle
    busy_timeout = 3,             // the busy flag did not clear within the allowed polls
    low_voltage = 5,              // programming voltage too low
    verification_error = 7,       // read-back after a write differs
    programming_mode_entered = 8,
    programming_mode_failed = 9,
    programming_mode_left = 10
};

} // namespace EEPROM

#endif // EEPROM_ERROR_CODE_H
