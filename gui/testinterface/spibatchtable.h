#ifndef SPIBATCHTABLE_H
#define SPIBATCHTABLE_H

#include "testinterface/spibatchentry.h"

#include <QList>

class QTableWidget;

// The rows of the SPI batch table: column 0 ("Send") carries each step, a word
// or a pause (roles in testinterfaceroles.h), column 1 ("Received") the word
// received when the batch ran. The cells are shown, not edited.
class SpiBatchTable
{
public:
    explicit SpiBatchTable(QTableWidget *table);

    void append(const SpiBatchEntry &entry);
    // The steps in table order; rows without a step are left out.
    QList<SpiBatchEntry> entries() const;
    // Removes every row and restores the column headers.
    void clear();
    // Removes the row of the first selected cell, if any.
    void removeSelected();
    // Runs the batch: waits out each pause and records the word 0x0000 as
    // received for each transfer, since nothing is sent. Blocks the caller for
    // the sum of the pauses.
    void run();

private:
    void setReceived(int row, int word);

    QTableWidget *table_;
};

#endif // SPIBATCHTABLE_H
