/*
 * Drives the fault sweep for one chip. For read and for write, one clean traced run through the
 * bench records every request that the set-up and the transfer make. Then one run per recorded
 * request fails exactly that request with driver status 4 and judges how the run ended. problemOf
 * dispatches on the exit code: a set-up failure must leave the start image, and a transfer ending
 * goes to problemOfRead or problemOfWrite, which compare the saved image, the printed rows and the
 * log against the start image or the dump. Problems are gathered and reported together after the
 * loop.
 */
#include "faultsweeptest.h"

#include "chiprows.h"
#include "exitcode.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// Registers Kind with Qt's meta-type system so a QTest data column can hold it and QFETCH can take
// it out.
Q_DECLARE_METATYPE(SweepBench::Kind)

namespace {

// The status the emulator's rule makes the driver return; it becomes the "=4" part of every rule
// built in everyFailedRequest.
constexpr int kDriverError = 4;

// How the positions of one sweep ended.
struct Tally {
    int unharmed = 0;       // exit code 0
    int failed = 0;         // 5 or 6
    int notBound = 0;       // 2: the failure hit the set-up

    // Any code other than 0 and 2 counts as failed, including codes that are neither 5 nor 6; the
    // tally only sorts endings, and problemOf is what judges them.
    void add(int exitCode)
    {
        if (exitCode == int(ExitCode::Ok))
            ++unharmed;
        else if (exitCode == int(ExitCode::SetupFailed))
            ++notBound;
        else
            ++failed;
    }
};

// The rows the log names as failed, and the row a transfer stopped at (-1: none).
QSet<int> namedRows(const QStringList &log, int &stoppedAt)
{
    // The row in a stop line becomes stoppedAt and is also added to the named rows.
    static const QRegularExpression stopped(QStringLiteral("EEPROM transfer failed at row (\\d+):"));
    // Captures a list such as "1/0, 1/1" of row/byte pairs; only the row, the part before each
    // slash, is kept.
    static const QRegularExpression positions(QStringLiteral("failed at row/byte: ([0-9/, ]+)\\)"));
    QSet<int> rows;
    stoppedAt = -1;
    // Both patterns are tried on every line, so stoppedAt ends as the last stop line seen: stop
    // lines naming rows 3 and then 5 leave 5.
    for (const QString &line : log) {
        const QRegularExpressionMatch stop = stopped.match(line);
        if (stop.hasMatch()) {
            stoppedAt = stop.captured(1).toInt();
            rows << stoppedAt;
        }
        const QRegularExpressionMatch failed = positions.match(line);
        // Without a match, captured(1) is empty and SkipEmptyParts yields nothing; "2/0, 2/1, 2/2"
        // adds row 2 once, since the result is a set.
        for (const QString &position : failed.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts))
            rows << position.section(QLatin1Char('/'), 0, 0).toInt();
    }
    return rows;
}

QString kindName(SweepBench::Kind kind)
{
    // Only Read gives "read"; any other value is named a write.
    return kind == SweepBench::Kind::Read ? QStringLiteral("read") : QStringLiteral("write");
}

} // namespace

FaultSweepTest::FaultSweepTest(const ShippedChip &shipped, const SweptChip &swept)
    : bench(shipped, swept)
{
}

void FaultSweepTest::initTestCase()
{
    // Binding and the first arming happen once here; on failure every test function is skipped,
    // with bench.error as the message.
    QVERIFY2(bench.init(), qPrintable(bench.error));
}

void FaultSweepTest::everyFailedRequest_data()
{
    QTest::addColumn<SweepBench::Kind>("kind");
    QTest::newRow("read") << SweepBench::Kind::Read;
    QTest::newRow("write") << SweepBench::Kind::Write;
}

// The rule "KIND=4@N" fails the N-th request of its kind once; the runs are
// the same up to there, so the positions come from a run without failures.
void FaultSweepTest::everyFailedRequest()
{
    QFETCH(SweepBench::Kind, kind);
    // The clean run also fills setUpRequests and transferRequests, which the loop below depends
    // on, and it must pass the same checks as a faulted run.
    const SweepBench::Outcome clean = bench.recordedRun(kind);
    QCOMPARE(clean.exitCode, int(ExitCode::Ok));
    QVERIFY2(problemOf(kind, clean, false).isEmpty(), qPrintable(problemOf(kind, clean, false)));

    // Set-up requests come first, so a position below setUpRequests.size() is a failure that hits
    // the binding.
    const QStringList requests = bench.setUpRequests + bench.transferRequests;
    QMap<QString, int> seen;
    Tally tally;
    QStringList problems;
    for (int position = 0; position < requests.size(); ++position) {
        // The request's first word is its kind, and occurrences are counted per kind.
        const QString requestKind = requests.at(position).section(QLatin1Char(' '), 0, 0);
        // seen counts this kind's earlier requests, so the rule fails exactly this one: the third
        // request of kind READ gives "READ=4@3". The count matches the emulator's because runs are
        // identical up to the failure.
        const QString rule = QStringLiteral("%1=%2@%3").arg(requestKind).arg(kDriverError)
                                 .arg(++seen[requestKind]);
        // Each run re-arms the emulator with the start image, so no run sees what an earlier one
        // did to the chip.
        const SweepBench::Outcome outcome = bench.run(kind, {QStringLiteral("--err"), rule});
        // Tells problemOf whether exit code 2 is acceptable for this position.
        const QString problem = problemOf(kind, outcome, position < bench.setUpRequests.size());
        if (!problem.isEmpty())
            problems << rule + QStringLiteral(": ") + problem;
        // Counted whether or not a problem was found.
        tally.add(outcome.exitCode);
    }
    QStringList kinds;
    // QMap iterates in key order, so the summary lists kinds alphabetically.
    for (auto count = seen.cbegin(); count != seen.cend(); ++count)
        kinds << QStringLiteral("%1 %2").arg(count.key()).arg(count.value());
    // Names the plug-in and kind, then the counts; 6 is printed as the failing code of a read and
    // 5 as that of a write, matching problemOfRead and problemOfWrite.
    qInfo().noquote() << QStringLiteral("%1 %2: %3 positions (%4): %5 end in 0, %6 in %7, %8 in 2")
                             .arg(bench.shipped.plugin.name, kindName(kind))
                             .arg(requests.size()).arg(kinds.join(QStringLiteral(", ")))
                             .arg(tally.unharmed).arg(tally.failed)
                             .arg(kind == SweepBench::Kind::Read ? 6 : 5).arg(tally.notBound);
    // Every problem at once, one per line, each prefixed with the rule that caused it.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QString FaultSweepTest::problemOf(SweepBench::Kind kind, const SweepBench::Outcome &outcome,
                                  bool setUp) const
{
    // The start image by address; a run whose set-up failed must leave the chip exactly so.
    const QMap<int, uint32_t> start = ChipRows::byAddress(bench.shipped.emulated.image);
    switch (outcome.exitCode) {
    case int(ExitCode::SetupFailed):
        // Exit code 2 is acceptable only when the failure was put on a set-up request; after
        // binding, a transfer must end with 0, 5 or 6.
        if (!setUp)
            return QStringLiteral("exit code 2 after the channel was bound");
        return outcome.image == start ? QString() : QStringLiteral("the chip changed");
    case int(ExitCode::Ok):
    case int(ExitCode::ReadFailed):
    case int(ExitCode::WriteFailed):
        // A 5 in a read or a 6 in a write is passed on too; the kind's own check then reports it
        // as the wrong code.
        return kind == SweepBench::Kind::Read ? problemOfRead(outcome) : problemOfWrite(outcome);
    default:
        // Any other code is a problem, including -1 from a run whose arming failed.
        return QStringLiteral("exit code %1").arg(outcome.exitCode);
    }
}

QString FaultSweepTest::problemOfRead(const SweepBench::Outcome &outcome) const
{
    // A read must never change the chip, whatever its exit code.
    if (outcome.image != ChipRows::byAddress(bench.shipped.emulated.image))
        return QStringLiteral("a read changed the chip");
    // With 0, the printed rows must equal the start image exactly; the bench seeds the model with
    // values unlike the chip's, so a row left unread cannot match by chance.
    if (outcome.exitCode == int(ExitCode::Ok))
        return outcome.printed == bench.shipped.emulated.image ? QString()
                                                                : QStringLiteral("0 with values the chip does not hold");
    if (outcome.exitCode != int(ExitCode::ReadFailed))
        return QStringLiteral("a read ended with %1").arg(outcome.exitCode);
    int stoppedAt = -1;
    // A failed read only has to name some row; which row is not checked, and stoppedAt is not used
    // here.
    return namedRows(outcome.log, stoppedAt).isEmpty() ? QStringLiteral("6 without naming the row")
                                                       : QString();
}

// Rows that do not hold the dump must be named as failed, or come after the
// row the transfer stopped at (never written).
QString FaultSweepTest::problemOfWrite(const SweepBench::Outcome &outcome) const
{
    // The dump by address: the rows a write must reach.
    const QMap<int, uint32_t> dump = ChipRows::byAddress(bench.shipped.emulated.dump);
    if (outcome.exitCode == int(ExitCode::Ok))
        return outcome.image == dump ? QString() : QStringLiteral("0 with rows that differ from the dump");
    if (outcome.exitCode != int(ExitCode::WriteFailed))
        return QStringLiteral("a write ended with %1").arg(outcome.exitCode);
    int stoppedAt = -1;
    const QSet<int> named = namedRows(outcome.log, stoppedAt);
    // An empty set means the log has neither a stop line nor a row/byte list.
    if (named.isEmpty())
        return QStringLiteral("5 without naming the row");
    for (auto row = dump.cbegin(); row != dump.cend(); ++row) {
        // Rows after the stop row were never attempted and may keep their start value; with
        // stoppedAt at -1, no row is excused this way.
        const bool unwritten = stoppedAt >= 0 && row.key() > stoppedAt;
        // A row that holds its dump value passes whatever the log says. Example: with a stop at
        // row 2 and rows 2 and 4 differing, row 2 is named by the stop line and row 4 lies after
        // it, so there is no problem.
        if (outcome.image.value(row.key()) != row.value() && !named.contains(row.key()) && !unwritten)
            return QStringLiteral("row %1 differs from the dump but is not named").arg(row.key());
    }
    return QString();
}
