/*
 * Converts the register tree to and from dump entries. entries walks the top-level rows: a plain
 * register becomes one entry with its value and field texts, and a register with subregisters
 * becomes an entry that lists one such entry per subregister child. restore rebuilds that list
 * from the tree, has RegisterDumpMatcher pair it with the dump, and writes each matched value into
 * the row or subregister the assignment names.
 */
#include "testinterface/registertreedump.h"

#include "testinterface/registerdumpmatcher.h"
#include "testinterface/testregisteritems.h"

#include <QTreeWidget>

namespace {

RegisterDumpEntry valueEntry(const QTreeWidgetItem *row)
{
    RegisterDumpEntry entry;
    entry.name = row->text(0);
    entry.value = TestRegisterItems::value(row);
    for (const QTreeWidgetItem *field : TestRegisterItems::fields(row))
        entry.fields << qMakePair(field->text(0), TestRegisterItems::fieldText(field));
    return entry;
}

} // namespace

QList<RegisterDumpEntry> RegisterTreeDump::entries(const QTreeWidget *tree)
{
    QList<RegisterDumpEntry> registers;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = tree->topLevelItem(i);
        if (!TestRegisterItems::hasSubregisters(row)) {
            registers << valueEntry(row);
            continue;
        }
        RegisterDumpEntry entry;
        entry.name = row->text(0);
        entry.hasSubregisters = true;
        for (const QTreeWidgetItem *subregister : TestRegisterItems::subregisters(row))
            entry.subregisters << valueEntry(subregister);
        registers << entry;
    }
    return registers;
}

bool RegisterTreeDump::restore(QTreeWidget *tree, const QList<RegisterDumpEntry> &dump)
{
    if (tree->topLevelItemCount() == 0)
        return false;
    QList<RegisterDumpMatcher::Assignment> assignments;
    // The matched values are written even when complete is false, so a partial match still changes
    // the tree.
    const bool complete = RegisterDumpMatcher::match(entries(tree), dump, assignments);
    for (const RegisterDumpMatcher::Assignment &assignment : assignments) {
        QTreeWidgetItem *row = tree->topLevelItem(assignment.row);
        if (assignment.subrow >= 0)
            row = TestRegisterItems::subregisters(row).at(assignment.subrow);
        TestRegisterItems::setValue(row, assignment.value);
    }
    return complete;
}
