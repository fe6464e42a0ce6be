/*
 * Forwards every call to the private QVector of entries, so the selection list keeps insertion
 * order and QVector's implicit sharing.
 */
#include "interfaces/t_checkbox_map.h"

void t_checkbox_map::append(const t_checkbox_entry &entry)
{
    entries.append(entry);
}

int t_checkbox_map::size() const
{
    return entries.size();
}

bool t_checkbox_map::isEmpty() const
{
    return entries.isEmpty();
}

const t_checkbox_entry &t_checkbox_map::at(int index) const
{
    return entries.at(index);
}

// The writable accessor makes a copy that shares its entries take its own before the write; index
// must be in range.
t_checkbox_entry &t_checkbox_map::operator[](int index)
{
    return entries[index];
}

t_checkbox_map::iterator t_checkbox_map::begin()
{
    return entries.begin();
}

t_checkbox_map::iterator t_checkbox_map::end()
{
    return entries.end();
}

t_checkbox_map::const_iterator t_checkbox_map::begin() const
{
    return entries.begin();
}

t_checkbox_map::const_iterator t_checkbox_map::end() const
{
    return entries.end();
}
