#ifndef EEPROMDESCRIPTION_H
#define EEPROMDESCRIPTION_H

class QDomElement;
class model_eeprom_root;

// The two dialects of the EEPROM description a device hands out
// (IDevice::read_EEPROM_mapping), told apart by the root and its children.
namespace EepromDescription {

// Fills the model from an "EEPROMContent" root with "Field" children
// (readDOM) or an "HSFRFILE" root with "BLOCK" children (read_HSFR). Any other
// element, such as the empty one a device gives for a missing description,
// leaves the model as it was: false.
bool read(model_eeprom_root &model, const QDomElement &root);

} // namespace EepromDescription

#endif // EEPROMDESCRIPTION_H
