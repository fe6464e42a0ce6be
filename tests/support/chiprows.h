#ifndef CHIPROWS_H
#define CHIPROWS_H

#include <QList>
#include <QMap>

#include <cstdint>

class model_eeprom_root;

// A chip's EEPROM rows as tests give and check them: one value per row, by
// row address, in the first group of a model.
namespace ChipRows {

// Rows given in address order (row i at address i), by address.
QMap<int, uint32_t> byAddress(const QList<quint32> &rows);
// Puts `value` into the bytes of row `row`, lowest byte first.
void setRow(model_eeprom_root &model, int row, uint32_t value);
// Puts every row of `rows` into the model.
void store(model_eeprom_root &model, const QMap<int, uint32_t> &rows);
// Every row of the model, limited to the bits `mask` keeps.
QMap<int, uint32_t> of(const model_eeprom_root &model, uint32_t mask);

} // namespace ChipRows

#endif // CHIPROWS_H
