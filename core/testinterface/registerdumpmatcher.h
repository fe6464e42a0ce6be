#ifndef REGISTERDUMPMATCHER_H
#define REGISTERDUMPMATCHER_H

#include "testinterface/registerdumpentry.h"

#include <QList>

// Finds the rows of a register tree that the values of a register dump belong
// to. Registers are matched by name, the n-th register of a name in the dump
// to the n-th row of that name in the tree, so a dump restores into a tree
// whose registers are ordered differently; subregisters are matched the same
// way within their register.
class RegisterDumpMatcher
{
public:
    // One value to write: into the register row `row`, or into its
    // subregister row `subrow` (-1 for the register row itself).
    struct Assignment
    {
        int row = 0;
        int subrow = -1;
        int value = 0;
    };

    // `tree` describes the tree's rows (names, and subregisters of the
    // registers that have them). Fills `assignments` with every value that
    // found its row and returns true only when everything matched: every dump
    // entry found its row and had a value for it, and every register and
    // subregister row of the tree received a value.
    static bool match(const QList<RegisterDumpEntry> &tree, const QList<RegisterDumpEntry> &dump,
                      QList<Assignment> &assignments);

private:
    static bool matchRegister(const RegisterDumpEntry &row, int rowIndex, const RegisterDumpEntry &entry,
                              QList<Assignment> &assignments);
    // Pairs each dump entry with the tree entry of the same name and occurrence
    // (-1 when there is none); true when every entry on both sides is paired.
    static bool pairByName(const QList<RegisterDumpEntry> &tree, const QList<RegisterDumpEntry> &dump,
                           QList<int> &rows);
};

#endif // REGISTERDUMPMATCHER_H
