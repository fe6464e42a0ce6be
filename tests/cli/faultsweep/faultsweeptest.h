#ifndef FAULTSWEEPTEST_H
#define FAULTSWEEPTEST_H

#include "sweepbench.h"

#include <QObject>

// One driver failure (status 4) at every position of every request kind a
// quick run makes, for the read and for the write without verification of
// one chip. Every run ends with exit code 0 and the chip's true values (read)
// or the chip holding exactly the dump (write), or with 6 (read) or 5 (write)
// and the log naming the row that failed, the rows reported written holding
// the dump; a failure while the channel is bound ends with 2 and the chip
// untouched. Never 0 with a wrong value. How many positions end which way is
// written to the log.
class FaultSweepTest : public QObject
{
    Q_OBJECT

public:
    FaultSweepTest(const ShippedChip &shipped, const SweptChip &swept);

private slots:
    void initTestCase();
    void everyFailedRequest_data();
    void everyFailedRequest();

private:
    // What is wrong with the run's end; empty when nothing is.
    QString problemOf(SweepBench::Kind kind, const SweepBench::Outcome &outcome, bool setUp) const;
    QString problemOfRead(const SweepBench::Outcome &outcome) const;
    QString problemOfWrite(const SweepBench::Outcome &outcome) const;

    SweepBench bench;
};

#endif // FAULTSWEEPTEST_H
