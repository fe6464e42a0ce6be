/*
 * Chooses the model's reader from the root's tag and the presence of a matching child; the field
 * dialect is tried before the block dialect.
 */
#include "host/session/eepromdescription.h"

#include "eeprom/model_eeprom_root.h"

#include <QDomElement>

namespace {

bool isDialect(const QDomElement &root, const char *rootName, const char *childName)
{
    // A root with the right tag but no such child element still fails.
    return root.tagName() == QLatin1String(rootName)
           && !root.firstChildElement(QLatin1String(childName)).isNull();
}

} // namespace

namespace EepromDescription {

bool read(model_eeprom_root &model, const QDomElement &root)
{
    if (isDialect(root, "EEPROMContent", "Field"))
        model.readDOM(root);
    else if (isDialect(root, "HSFRFILE", "BLOCK"))
        model.read_HSFR(root);
    else
        return false;
    return true;
}

} // namespace EepromDescription
