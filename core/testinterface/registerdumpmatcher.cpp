/*
 * Matches a dump against a register tree in two levels. pairByName() pairs dump registers with
 * tree rows by name and occurrence. matchRegister() then turns each pair into Assignments, pairing
 * subregisters the same way. Every value that found a row is collected even when the match as a
 * whole is incomplete.
 */
#include "testinterface/registerdumpmatcher.h"

#include <QHash>
#include <QVector>

bool RegisterDumpMatcher::match(const QList<RegisterDumpEntry> &tree, const QList<RegisterDumpEntry> &dump,
                                QList<Assignment> &assignments)
{
    QList<int> rows;
    bool complete = pairByName(tree, dump, rows);
    for (int i = 0; i < dump.size(); ++i) {
        if (rows.at(i) >= 0)
            complete = matchRegister(tree.at(rows.at(i)), rows.at(i), dump.at(i), assignments) && complete;
    }
    return complete;
}

// A register without subregisters takes the dump's value (its Field elements
// are not read); one with subregisters takes the values of its subregisters.
bool RegisterDumpMatcher::matchRegister(const RegisterDumpEntry &row, int rowIndex, const RegisterDumpEntry &entry,
                                        QList<Assignment> &assignments)
{
    if (!row.hasSubregisters) {
        // A dump register with Subaddress children cannot fill a register row without
        // subregisters.
        if (!entry.value || !entry.subregisters.isEmpty())
            return false;
        assignments << Assignment{rowIndex, -1, *entry.value};
        return true;
    }
    QList<int> subrows;
    bool complete = pairByName(row.subregisters, entry.subregisters, subrows);
    for (int i = 0; i < entry.subregisters.size(); ++i) {
        const std::optional<int> value = entry.subregisters.at(i).value;
        if (subrows.at(i) >= 0 && value)
            assignments << Assignment{rowIndex, subrows.at(i), *value};
        else
            complete = false;
    }
    return complete;
}

bool RegisterDumpMatcher::pairByName(const QList<RegisterDumpEntry> &tree, const QList<RegisterDumpEntry> &dump,
                                     QList<int> &rows)
{
    QHash<QString, QList<int>> rowsByName;
    for (int row = 0; row < tree.size(); ++row)
        rowsByName[tree.at(row).name] << row;
    QHash<QString, int> occurrences;
    QVector<bool> paired(tree.size(), false);
    bool complete = true;
    for (const RegisterDumpEntry &entry : dump) {
        // Example: tree names A, B, A and dump names A, A, B give rows 0, 2, 1; a third A in the
        // dump would get -1.
        const int occurrence = occurrences[entry.name]++;
        const QList<int> candidates = rowsByName.value(entry.name);
        const int row = occurrence < candidates.size() ? candidates.at(occurrence) : -1;
        rows << row;
        if (row >= 0)
            paired[row] = true;
        else
            complete = false;
    }
    // A tree row that no dump entry reached also makes the result false.
    return complete && !paired.contains(false);
}
