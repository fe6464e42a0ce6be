#ifndef REGISTERTREEDUMP_H
#define REGISTERTREEDUMP_H

#include "testinterface/registerdumpentry.h"

#include <QList>

class QTreeWidget;

// Takes the values of the test-interface register tree for a register value
// dump, and gives them back.
class RegisterTreeDump
{
public:
    // Every register row with its value or its subregisters' values, and the
    // value text of every field.
    static QList<RegisterDumpEntry> entries(const QTreeWidget *tree);
    // Writes the dump's values into the rows they belong to (matched by name);
    // each value goes through the tree's binding. True only when every row of
    // the tree and every entry of the dump matched; false for an empty tree.
    static bool restore(QTreeWidget *tree, const QList<RegisterDumpEntry> &dump);
};

#endif // REGISTERTREEDUMP_H
