#ifndef SELECTIONS_H
#define SELECTIONS_H

#include <interfaces/t_checkbox_map.h>

#include <QList>
#include <QPair>

class model_eeprom_root;

// Selection lists as the hosts build them: one entry per cell of the model,
// groups in order, row keys and byte keys ascending.
namespace Selections {

using Position = QPair<int, int>;      // row key, byte key

t_checkbox_map all(const model_eeprom_root &model);
// Only these positions checked.
t_checkbox_map only(const model_eeprom_root &model, const QList<Position> &positions);

} // namespace Selections

#endif // SELECTIONS_H
