/*
 * Keeps an SPI batch in a QTableWidget. Each step lives in the roles of its Send cell, so
 * entries() rebuilds the list from those roles rather than from cell texts. append adds a row at
 * the bottom, clear empties the table and restores the headers, and run walks the rows in order,
 * sleeping for pause rows and filling the Received column for the others.
 */
#include "testinterface/spibatchtable.h"

#include "testinterface/testinterfaceword.h"
#include "testinterface/testinterfaceroles.h"

#include <QElapsedTimer>
#include <QTableWidget>
#include <QThread>

namespace {

const int kSendColumn = 0;
const int kReceivedColumn = 1;
const int kWordDigits = 4;      // a 16-bit word in hexadecimal, "0x0c05"

QTableWidgetItem *newCell(const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    // Without ItemIsEditable, the user can select a cell but not change its text.
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return cell;
}

QTableWidgetItem *newStepCell(const SpiBatchEntry &entry)
{
    const bool delay = entry.kind == SpiBatchEntry::Delay;
    // For example, a pause of 25 shows "Delay:25 ms", while a word shows as four hex digits.
    QTableWidgetItem *cell = newCell(delay ? QStringLiteral("Delay:%1 ms").arg(entry.value)
                                             : TestInterfaceWord::hexText(entry.value, kWordDigits));
    cell->setData(IsTransferRole, !delay);
    cell->setData(IsDelayRole, delay);
    // The value is stored under the role of its kind, which is the role entries() and run() read
    // back.
    cell->setData(delay ? DelayMsRole : SpiWordRole, entry.value);
    return cell;
}

void waitMilliseconds(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // Sleeps for the time still left and checks the clock again, so a sleep that ends early is
    // topped up. A zero or negative pause does not sleep at all.
    for (qint64 left = milliseconds; left > 0; left = milliseconds - clock.elapsed())
        QThread::msleep(static_cast<unsigned long>(left));
}

} // namespace

SpiBatchTable::SpiBatchTable(QTableWidget *table)
    : table_(table)
{
}

void SpiBatchTable::append(const SpiBatchEntry &entry)
{
    const int row = table_->rowCount();
    table_->setRowCount(row + 1);
    table_->setItem(row, kSendColumn, newStepCell(entry));
}

QList<SpiBatchEntry> SpiBatchTable::entries() const
{
    QList<SpiBatchEntry> steps;
    for (int row = 0; row < table_->rowCount(); ++row) {
        const QTableWidgetItem *cell = table_->item(row, kSendColumn);
        if (!cell)
            continue;
        if (cell->data(IsDelayRole).toBool())
            steps << SpiBatchEntry{SpiBatchEntry::Delay, cell->data(DelayMsRole).toInt()};
        else
            steps << SpiBatchEntry{SpiBatchEntry::Word, cell->data(SpiWordRole).toInt()};
    }
    return steps;
}

void SpiBatchTable::clear()
{
    // QTableWidget::clear also removes the header items, hence the labels are set again.
    table_->clear();
    table_->setRowCount(0);
    table_->setHorizontalHeaderLabels({QStringLiteral("Send"), QStringLiteral("Received")});
}

void SpiBatchTable::removeSelected()
{
    const QList<QTableWidgetItem *> selected = table_->selectedItems();
    // Only one row is removed, even when cells of several rows are selected.
    if (!selected.isEmpty())
        table_->removeRow(selected.first()->row());
}

// The row count is read again before each row.
void SpiBatchTable::run()
{
    for (int row = 0; row < table_->rowCount(); ++row) {
        const QTableWidgetItem *cell = table_->item(row, kSendColumn);
        if (!cell)
            continue;
        if (cell->data(IsDelayRole).toBool())
            waitMilliseconds(cell->data(DelayMsRole).toInt());
        else
            setReceived(row, 0);
    }
}

void SpiBatchTable::setReceived(int row, int word)
{
    const QString text = TestInterfaceWord::hexText(word, kWordDigits);
    // On a second run the existing Received cell is reused, not replaced.
    if (QTableWidgetItem *cell = table_->item(row, kReceivedColumn))
        cell->setText(text);
    else
        table_->setItem(row, kReceivedColumn, newCell(text));
}
