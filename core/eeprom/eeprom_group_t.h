#ifndef EEPROM_GROUP_T_H
#define EEPROM_GROUP_T_H

#include "eeprom/eeprom_cell_t.h"

#include <QMap>
#include <QString>

// One named group of register rows. The row key is the row's EEPROM address,
// the byte key the byte's index within the row (0 = least significant).
struct EEPROM_GROUP_t {
    QString name;
    quint8 number = 0;
    QMap<quint8, QMap<quint8, EEPROM_CELL_t *>> rows;

    // Stores a cell, replacing any cell under the same keys (which stays
    // allocated), so rows listed twice in a description merge.
    void insert_cell(quint8 row_key, quint8 byte_key, EEPROM_CELL_t *cell);

    // The cell under the keys, or null; never adds an entry.
    EEPROM_CELL_t *cell(quint8 row_key, quint8 byte_key) const;

    // Number of cells under the row key; 0 when the key is absent.
    int row_size(quint8 row_key) const;
};

#endif // EEPROM_GROUP_T_H
