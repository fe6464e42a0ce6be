#include "transfer/eepromtransfer.h"

#include "transfer/transferplan.h"

#include <eeprom/model_eeprom_root.h>

#include <QCoreApplication>
#include <QDebug>

EepromTransfer::EepromTransfer(std::shared_ptr<IEEPROM> eeprom, const RowAccess &access,
                               TransferEvents events, const char *context,
                               TestModeSession::Clock clock)
    : eeprom(std::move(eeprom))
    , access(access)
    , events(std::move(events))
    , context(context)
    , session(*this->eeprom, std::move(clock))
{
}

bool EepromTransfer::read(model_eeprom_root &model, const t_checkbox_map &selection)
{
    const TransferPlan plan(model, selection);
    if (!accepts(plan) || !start(plan))
        return false;
    for (const RowPlan &row : plan.rows()) {
        session.renewIfDue(access.leavesBeforeRenewal(), code, err);
        if (!readRow(model, row)) {
            session.leave(code, err);
            return false;
        }
    }
    finish();
    return true;
}

EepromTransfer::Outcome EepromTransfer::write(model_eeprom_root &model, t_checkbox_map &selection,
                                              bool verify)
{
    const TransferPlan plan(model, selection);
    if (!accepts(plan) || !start(plan))
        return Outcome::Aborted;
    for (const RowPlan &row : plan.rows()) {
        session.renewIfDue(false, code, err);
        // A row whose address did not reach the chip is not written at all:
        // its bytes would be programmed into the row addressed before.
        if (!eeprom->prepare_write(row.row, err)) {
            recordRow(selection, row, true);
            continue;
        }
        writeRow(model, selection, row);
        // A row the chip did not program, or programmed wrongly, ends the
        // transfer in test mode, as the chip was left.
        if (!waitReady(row) || (verify && !verifyRow(model, row))) {
            events.progress(total, 0);
            return Outcome::Aborted;
        }
    }
    finish();
    if (failedPositions.isEmpty())
        return Outcome::Completed;
    report(tr("EEPROM write error (failed at row/byte: %1)").arg(failedPositions.join(", ")));
    return Outcome::CompletedWithFailures;
}

// A selection naming positions the walk cannot reach would be half done at
// best: it is refused before the chip is touched.
bool EepromTransfer::accepts(const TransferPlan &plan)
{
    if (plan.unreachable().isEmpty())
        return true;
    report(tr("Selected EEPROM positions are not reachable through the description "
              "(row/byte: %1)").arg(plan.unreachable().join(", ")));
    return false;
}

bool EepromTransfer::start(const TransferPlan &plan)
{
    total = plan.selectedCount();
    events.progress(0, 0);
    if (!session.enter(code, err)) {
        events.progress(1, 0);
        if (code == EEPROM::low_voltage)
            events.lowVoltage();
        else if (code == EEPROM::programming_mode_failed)
            events.entryFailed();
        return false;
    }
    events.progress(total, 0);
    done = 0;
    return true;
}

void EepromTransfer::finish()
{
    events.progress(total, 0);
    session.leave(code, err);
}

bool EepromTransfer::readRow(model_eeprom_root &model, const RowPlan &row)
{
    if (!eeprom->select_address(row.row, err)) {
        reportAt(row, tr("EEPROM address register error continuously occurred (Address Register: %1)")
                          .arg(row.row));
        return false;
    }
    if (!access.read(*eeprom, row, model, err, [this](int units) { advance(units); })) {
        events.progress(total, 0);
        reportAt(row, tr("EEPROM read error (Error: %1)").arg(err));
        return false;
    }
    if (!eeprom->check_status(code, err)) {
        events.progress(total, 0);
        reportAt(row, tr("EEPROM status error continuously occurred (Status: %1)").arg(int(code)));
        return false;
    }
    return true;
}

// A failed write is recorded and the transfer goes on with the next position.
void EepromTransfer::writeRow(const model_eeprom_root &model, t_checkbox_map &selection,
                              const RowPlan &row)
{
    if (row.whole()) {
        const auto value = static_cast<uint32_t>(model.get_row_value(row.group, row.row));
        const bool written = access.writeWhole(*eeprom, row, value, err);
        advance(row.size);
        recordRow(selection, row, !written);
        return;
    }
    for (const int byte : row.selectedBytes) {
        const uint8_t value = model.get_byte(row.group, row.row, static_cast<uchar>(byte));
        const RowAccess::ByteWrite outcome = access.writeByte(*eeprom, row, byte, value, err);
        if (outcome != RowAccess::ByteWrite::NotAttempted)
            advance(1);
        record(selection, row, byte, outcome != RowAccess::ByteWrite::Written);
    }
}

void EepromTransfer::record(t_checkbox_map &selection, const RowPlan &row, int byte, bool failed)
{
    for (const int entry : row.entries.at(byte))
        selection[entry].result = failed;
    if (failed)
        failedPositions.append(QStringLiteral("%1/%2").arg(row.row).arg(byte));
}

// Every selected byte of the row alike: for a whole row, all of its bytes.
void EepromTransfer::recordRow(t_checkbox_map &selection, const RowPlan &row, bool failed)
{
    for (const int byte : row.selectedBytes)
        record(selection, row, byte, failed);
}

bool EepromTransfer::waitReady(const RowPlan &row)
{
    if (eeprom->wait_ready(code, err))
        return true;
    switch (code) {
    case EEPROM::low_voltage:
        reportAt(row, tr("Programming voltage too low.\n[Condition VBA > 30V required.]"));
        break;
    case EEPROM::busy_timeout:
        reportAt(row, tr("Wait for busy=0 timeout."));
        break;
    case EEPROM::programming_error:
        reportAt(row, tr("EEPROM programming error (found at address: #%1)").arg(row.row));
        break;
    default:
        break;
    }
    return false;
}

// Compares the selected bytes as the chip now holds them with the model. A
// row that cannot be read back is not taken as verified.
bool EepromTransfer::verifyRow(const model_eeprom_root &model, const RowPlan &row)
{
    const std::optional<uint32_t> held = access.readBack(*eeprom, row, err);
    bool same = held.has_value();
    for (int i = 0; same && i < row.selectedBytes.size(); ++i) {
        const int byte = row.selectedBytes.at(i);
        same = ((*held >> (8 * byte)) & 0xFF) == model.get_byte(row.group, row.row, uchar(byte));
    }
    if (same)
        return true;
    code = EEPROM::verification_error;
    reportAt(row, tr("EEPROM verification error (found at address #%1)").arg(row.row));
    return false;
}

// The host shows the text; the log keeps it too, so that a run without a
// window (the console) still tells what went wrong and where.
void EepromTransfer::report(const QString &text)
{
    qWarning().noquote() << text;
    events.error(text);
}

void EepromTransfer::reportAt(const RowPlan &row, const QString &text)
{
    qWarning().noquote() << QStringLiteral("EEPROM transfer failed at row %1:").arg(row.row) << text;
    events.error(text);
}

void EepromTransfer::advance(int units)
{
    done += units;
    events.progress(total, done);
}

QString EepromTransfer::tr(const char *text) const
{
    return QCoreApplication::translate(context, text);
}
