#ifndef T_CHECKBOX_MAP_H
#define T_CHECKBOX_MAP_H

#include "interfaces/t_checkbox_entry.h"

#include <QVector>

// The selection list of one EEPROM transfer: one entry per position, in the
// order the builder made them. A value type; copies share the entries until
// one of them writes.
class t_checkbox_map
{
public:
    using iterator = QVector<t_checkbox_entry>::iterator;
    using const_iterator = QVector<t_checkbox_entry>::const_iterator;

    void append(const t_checkbox_entry &entry);
    int size() const;
    bool isEmpty() const;
    const t_checkbox_entry &at(int index) const;
    t_checkbox_entry &operator[](int index);

    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

private:
    QVector<t_checkbox_entry> entries;
};

#endif // T_CHECKBOX_MAP_H
