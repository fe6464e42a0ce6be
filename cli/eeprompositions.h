#ifndef EEPROMPOSITIONS_H
#define EEPROMPOSITIONS_H

#include "interfaces/t_checkbox_map.h"

#include <QList>

class model_eeprom_root;

// What a quick run transfers and prints, taken from the description's rows
// and bytes rather than from the tree's check boxes: every group in order,
// row keys 0 to get_row_count() - 1, byte keys 0 to get_row_size() - 1.
namespace EepromPositions {

// One checked entry per byte. The group is not part of an entry, so rows with
// equal keys in two groups give equal entries.
t_checkbox_map positionList(const model_eeprom_root &model);

// One value per row, little-endian over all its bytes (24-bit rows whole); a
// row key without bytes gives 0.
QList<quint32> rowWords(const model_eeprom_root &model);

} // namespace EepromPositions

#endif // EEPROMPOSITIONS_H
