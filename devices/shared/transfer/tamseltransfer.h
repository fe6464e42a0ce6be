#ifndef TAMSELTRANSFER_H
#define TAMSELTRANSFER_H

#include <interfaces/icommunication.h>

class model_eeprom_root;

// Moves the whole EEPROM image in one exchange through a profile that offers a
// byte-vector transfer (the "Tamsel" profile) instead of the register protocol.
// Byte b of row r of group g sits at its running position: groups in order,
// rows 0 .. row count - 1, bytes 0 .. row size - 1, as get_byte_count counts.
namespace TamselTransfer {

// The longname by which such a profile is recognised.
bool isTamsel(const ICommunication *profile);

// Fetches the image and stores it in the model. False, with the model untouched,
// when the exchange fails or the image is shorter than the model.
bool read(ICommunication &profile, model_eeprom_root &model);

// Sends the model's image.
bool write(ICommunication &profile, model_eeprom_root &model);

} // namespace TamselTransfer

#endif // TAMSELTRANSFER_H
