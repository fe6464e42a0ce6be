/*
 * Read and write both run through transfer(), which records the call with the model's group 0, row
 * 1, byte 0, flags the listed entries, runs the emissions and, when held, blocks until release().
 */
#include "gateddevice.h"

#include "eeprom/model_eeprom_root.h"
#include "interfaces/t_checkbox_map.h"

GatedDevice::GatedDevice()
{
    qobject = this;
}

bool GatedDevice::readEEPROM(model_eeprom_root &model, t_checkbox_map *selection)
{
    // Stored before transfer() samples the byte, so a read's recorded byteSeen always equals
    // storedByte.
    model.set_byte(0, 1, 0, storedByte);
    return transfer({}, model, selection);
}

bool GatedDevice::writeEEPROM(model_eeprom_root &model, t_checkbox_map *selection, bool verify, bool autoreload)
{
    return transfer({true, verify, autoreload, 0}, model, selection);
}

bool GatedDevice::transfer(Call call, model_eeprom_root &model, t_checkbox_map *selection)
{
    call.byteSeen = model.get_byte(0, 1, 0);
    calls << call;
    for (int entry : qAsConst(failedEntries))
        (*selection)[entry].result = true;
    if (emissions)
        emissions(*this);
    if (held)
        gate.acquire();
    return result;
}
