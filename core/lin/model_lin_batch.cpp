/*
 * Implements the batch model. entries holds one QVariant per top-level row, wrapping either a
 * frame pointer or a delay pointer, and every insert and remove keeps it in step with the item
 * rows. frameOf and delayOf tell the two kinds apart by the variant's exact type, so a lookup for
 * the wrong kind gives null. Frame rows are built from the frame templates with TX-counting
 * sources and get byte and field rows from LinTreeRows; delay rows are a single coloured cell.
 * Records read from a dump are tracked in the created sets and freed through release().
 */
#include "lin/model_lin_batch.h"

#include "lin/linbatchdump.h"
#include "lin/linbytetemplatesource.h"
#include "lin/linframetemplatesource.h"
#include "lin/lintreerows.h"
#include "templates/item_roles.h"
#include "templates/template_expander.h"

#include <QColor>

namespace {

const QColor kDelayRowColour(50, 50, 50);
const int kChoiceColumn = 0;

LIN_FRAME_t *frameOf(const QVariant &entry)
{
    // Checking the exact type keeps a delay entry from reading as a frame.
    return entry.userType() == qMetaTypeId<LIN_FRAME_t *>() ? entry.value<LIN_FRAME_t *>() : nullptr;
}

LIN_DELAY_t *delayOf(const QVariant &entry)
{
    return entry.userType() == qMetaTypeId<LIN_DELAY_t *>() ? entry.value<LIN_DELAY_t *>() : nullptr;
}

QString delayText(const LIN_DELAY_t &delay)
{
    // A delay of 250 reads "Delay: 250 ms".
    QString text = QStringLiteral("Delay: %1 ms").arg(static_cast<quint32>(delay.delay));
    if (delay.delaying)
        text += QStringLiteral(" (Delaying...)");
    return text;
}

// A debug frame shows how its checksum was given, once, in its status.
void setDebugStatus(LIN_FRAME_t &frame)
{
    if (!frame.debug)
        return;
    if (frame.type == LinFrameRx)
        frame.status = QStringLiteral("Debug Frame - Chk: %1")
                           .arg(frame.checksum, 2, 16, QLatin1Char('0')).toStdString();
    else if (frame.type == LinFrameTx)
        frame.status = "Debug Frame";
}

} // namespace

model_lin_batch::model_lin_batch(const QStringList &header_labels, const QStringList &frame_templates,
                                 const QStringList &byte_templates, const QStringList &field_templates,
                                 QObject *parent)
    : QStandardItemModel(parent)
    , frame_templates(frame_templates)
    , byte_templates(byte_templates)
    , field_templates(field_templates)
    , header_labels(header_labels)
{
    setColumnCount(header_labels.size());
    setHorizontalHeaderLabels(header_labels);
}

model_lin_batch::~model_lin_batch()
{
    // Only records still in the created sets are freed; a record already removed through release()
    // has left its set.
    qDeleteAll(created_frames);
    qDeleteAll(created_delays);
}

int model_lin_batch::get_count() const
{
    return entries.size();
}

LIN_FRAME_t *model_lin_batch::get_frame(int row)
{
    LIN_FRAME_t *frame = frameOf(entries.value(row));
    // batch_index is written on every lookup, so the frame carries its current row even after rows
    // above it have moved.
    if (frame)
        frame->batch_index = row;
    return frame;
}

LIN_DELAY_t *model_lin_batch::get_delay(int row) const
{
    return delayOf(entries.value(row));
}

void model_lin_batch::insert_frame(int row, LIN_FRAME_t *frame)
{
    // entries is updated before insertRow so that both hold the new record at the same row.
    entries.insert(row, QVariant::fromValue(frame));
    const QList<QStandardItem *> cells = frame_row(*frame);
    LinTreeRows::appendByteRows(cells.first(), *frame, byte_templates, field_templates,
                                header_labels.size(), LinTreeRows::NamedTexts);
    // Only the first cell gets the check box; it also holds the byte rows.
    cells.first()->setCheckable(true);
    cells.first()->setCheckState(Qt::Unchecked);
    insertRow(row, cells);
    emit readFinished();
}

void model_lin_batch::insert_delay(int row, LIN_DELAY_t *delay)
{
    entries.insert(row, QVariant::fromValue(delay));
    auto *cell = new QStandardItem(delayText(*delay));
    cell->setData(DelayItem, ItemTypeRole);
    LinTreeRows::setTextColour(cell, kDelayRowColour);
    cell->setCheckable(true);
    cell->setCheckState(Qt::Unchecked);
    insertRow(row, cell);
    emit readFinished();
}

void model_lin_batch::replace_frame(int row, LIN_FRAME_t *frame)
{
    // Passing frame as kept stops release from deleting it when the same record goes back onto its
    // own row.
    remove_entry(row, frame);
    insert_frame(row, frame);
}

void model_lin_batch::replace_delay(int row, LIN_DELAY_t *delay)
{
    remove_entry(row, delay);
    insert_delay(row, delay);
}

void model_lin_batch::remove_item(int row)
{
    // A null kept lets a dump-created record be freed.
    remove_entry(row, nullptr);
}

void model_lin_batch::remove_delay(int row)
{
    remove_entry(row, nullptr);
}

void model_lin_batch::clear_items()
{
    // Works backwards so that each removal leaves the lower indices unchanged.
    for (int row = get_count() - 1; row >= 0; --row)
        remove_entry(row, nullptr);
}

void model_lin_batch::reset_values()
{
    for (int row = 0; row < get_count(); ++row) {
        LIN_FRAME_t *frame = frameOf(entries.at(row));
        // The ItemTypeRole check skips a row whose first cell is not a frame row.
        if (frame && item(row)->data(ItemTypeRole).toInt() == FrameItem)
            LinTreeRows::resetValues(item(row), *frame);
    }
    // All rows are refreshed afterwards so that their texts show the zeroed values.
    update_items(-1);
}

bool model_lin_batch::save_dump(const QString &path)
{
    QVariantList rows;
    for (int row = 0; row < rowCount(); ++row) {
        // Rows are chosen by the cell's item type; get_frame also stamps batch_index on each frame
        // it returns.
        const int kind = item(row)->data(ItemTypeRole).toInt();
        if (kind == FrameItem) {
            if (LIN_FRAME_t *frame = get_frame(row))
                rows << QVariant::fromValue(frame);
        } else if (kind == DelayItem) {
            if (LIN_DELAY_t *delay = get_delay(row))
                rows << QVariant::fromValue(delay);
        }
    }
    return LinBatchDump::save(path, rows);
}

bool model_lin_batch::load_dump(const QString &path)
{
    QVariantList loaded;
    // On failure loaded is not used, so nothing is appended and no record is taken over.
    if (!LinBatchDump::load(path, loaded))
        return false;
    for (const QVariant &entry : loaded) {
        if (LIN_FRAME_t *frame = frameOf(entry)) {
            // Registered before insertion, so the model owns the frame from the moment it has a
            // row.
            created_frames.insert(frame);
            // Appending at get_count() keeps the dump's order; each insert emits readFinished.
            insert_frame(get_count(), frame);
        } else if (LIN_DELAY_t *delay = delayOf(entry)) {
            created_delays.insert(delay);
            insert_delay(get_count(), delay);
        }
    }
    return true;
}

void model_lin_batch::update_items(int _pos_frame)
{
    for (int row : rows_to_visit(_pos_frame)) {
        if (LIN_FRAME_t *frame = frameOf(entries.at(row)))
            refresh_frame_row(row, *frame);
        else if (LIN_DELAY_t *delay = delayOf(entries.at(row)))
            item(row)->setText(delayText(*delay));
    }
}

void model_lin_batch::update_model(int _pos_frame)
{
    for (int row : rows_to_visit(_pos_frame)) {
        LIN_FRAME_t *frame = frameOf(entries.at(row));
        // Only RX frames take values from the field rows.
        if (frame && frame->type == LinFrameRx)
            LinTreeRows::writeChosenValues(item(row), *frame, kChoiceColumn);
    }
    // The refresh comes after the write so that the texts show the new values.
    update_items(_pos_frame);
}

QList<int> model_lin_batch::rows_to_visit(int _pos_frame) const
{
    QList<int> rows;
    // A negative index means every row; an index past the end gives an empty list, so nothing
    // happens.
    if (_pos_frame < 0) {
        for (int row = 0; row < get_count(); ++row)
            rows << row;
    } else if (_pos_frame < get_count()) {
        rows << _pos_frame;
    }
    return rows;
}

QList<QStandardItem *> model_lin_batch::frame_row(LIN_FRAME_t &frame) const
{
    QList<QStandardItem *> cells;
    LinFrameTemplateSource source(frame, LinFrameTemplateSource::TxFrameCounts);
    for (const QString &cellTemplate : frame_templates) {
        // Set again before each cell, because reading the status code clears it; this lets any
        // column showing the status get it.
        setDebugStatus(frame);
        auto *cell = new QStandardItem(expand_template(cellTemplate, source));
        cell->setData(FrameItem, ItemTypeRole);
        LinTreeRows::setBold(cell);
        cells << cell;
    }
    if (cells.isEmpty())
        cells << new QStandardItem;     // holds the byte rows and the check box
    return cells;
}

void model_lin_batch::refresh_frame_row(int row, LIN_FRAME_t &frame)
{
    // Only texts are re-expanded; flags and roles set when the row was built stay as they are.
    LinFrameTemplateSource frameSource(frame, LinFrameTemplateSource::TxFrameCounts);
    for (int column = 0; column < frame_templates.size(); ++column) {
        if (QStandardItem *cell = item(row, column))
            cell->setText(expand_template(frame_templates.at(column), frameSource));
    }
    QStandardItem *frameCell = item(row);
    LinTreeRows::forEachByteRow(frameCell, frame,
        [&](int byteRow, int byteIndex, const std::vector<LIN_FIELD_t *> &fields) {
            // -1 means the batch does not update a list index here.
            LinTreeRows::refreshFieldRows(frameCell->child(byteRow), frame, fields, field_templates, -1);
            LinByteTemplateSource byteSource(frame, byteIndex);
            for (int column = 0; column < byte_templates.size(); ++column) {
                // Every byte template column is re-expanded, not only one value column.
                if (QStandardItem *cell = frameCell->child(byteRow, column))
                    cell->setText(expand_template(byte_templates.at(column), byteSource));
            }
        });
}

void model_lin_batch::remove_entry(int row, const void *kept)
{
    // An out-of-range row skips release, and removeRow does nothing for it either.
    if (row >= 0 && row < get_count())
        release(entries.takeAt(row), kept);
    removeRow(row);
}

// Frees a record the batch created, unless it is being put back in.
void model_lin_batch::release(const QVariant &entry, const void *kept)
{
    if (LIN_FRAME_t *frame = frameOf(entry)) {
        // remove succeeds only for dump-created records, so a caller's record is never deleted and
        // a second release finds nothing.
        if (frame != kept && created_frames.remove(frame))
            delete frame;
    } else if (LIN_DELAY_t *delay = delayOf(entry)) {
        if (delay != kept && created_delays.remove(delay))
            delete delay;
    }
}
