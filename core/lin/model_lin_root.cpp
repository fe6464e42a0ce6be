/*
 * Implements the frame model for the frames of a frame description. frames holds one pointer per
 * top-level row, in the same order as the rows. Each row is built from the frame templates and
 * gets byte and field rows from LinTreeRows. readDOM replaces the content with the frames read for
 * one direction. update_model writes the value-column choices back into the frames, then
 * update_items refreshes the field rows and each byte row's value cell.
 */
#include "lin/model_lin_root.h"

#include "lin/linbytetemplatesource.h"
#include "lin/lindescriptionreader.h"
#include "lin/linframetemplatesource.h"
#include "lin/lintreerows.h"
#include "templates/item_roles.h"
#include "templates/template_expander.h"

#include <QColor>
#include <QDomElement>

namespace {

const QColor kFrameRowColour(227, 0, 52);
const int kValueColumn = 1;

} // namespace

model_lin_root::model_lin_root(const QStringList &headers, const QStringList &frame_template,
                               const QStringList &byte_template, const QStringList &field_template,
                               int monitor, QObject *parent)
    : QStandardItemModel(parent)
    , frame_template(frame_template)
    , byte_template(byte_template)
    , field_template(field_template)
    , headers(headers)
    , monitor(monitor)
{
    setColumnCount(headers.size());
    setHorizontalHeaderLabels(headers);
}

LIN_FRAME_t *model_lin_root::get_frame(int row) const
{
    // A row out of range gives null.
    return frames.value(row, nullptr);
}

void model_lin_root::insert_frame(int row, LIN_FRAME_t *frame)
{
    frames.insert(row, frame);
    QList<QStandardItem *> cells;
    // Under this rule every frame's data bytes are checked against its received count.
    LinFrameTemplateSource source(*frame, LinFrameTemplateSource::EveryFrameCounts);
    for (const QString &cellTemplate : frame_template) {
        auto *cell = new QStandardItem(expand_template(cellTemplate, source));
        cell->setData(FrameItem, ItemTypeRole);
        LinTreeRows::setBold(cell);
        LinTreeRows::setTextColour(cell, kFrameRowColour);
        cells << cell;
    }
    if (cells.isEmpty())
        cells << new QStandardItem;     // holds the byte rows and the check box
    LinTreeRows::appendByteRows(cells.first(), *frame, byte_template, field_template,
                                headers.size(), LinTreeRows::PlainTexts);
    cells.first()->setCheckable(true);
    cells.first()->setCheckState(Qt::Unchecked);
    insertRow(row, cells);
}

void model_lin_root::replace_frame(int row, LIN_FRAME_t *frame)
{
    // Only an existing row is removed first; the old frame record is not freed here.
    if (row >= 0 && row < frames.size()) {
        frames.removeAt(row);
        removeRow(row);
    }
    insert_frame(row, frame);
}

void model_lin_root::clear_items()
{
    // Rows are removed from the end; the frame records themselves are not deleted.
    for (int row = rowCount() - 1; row >= 0; --row)
        removeRow(row);
    frames.clear();
}

void model_lin_root::readDOM(const QDomElement &root, int which)
{
    clear_items();
    // An unknown direction leaves the model empty and emits no readDOMFinished.
    if (which != LinFrameRx && which != LinFrameTx)
        return;
    const QList<LIN_FRAME_t *> read = LinDescriptionReader::readFrames(root, which);
    for (LIN_FRAME_t *frame : read)
        insert_frame(frames.size(), frame);
    emit readDOMFinished();
}

void model_lin_root::reset_values()
{
    // Each frame is reset only if its row has byte rows.
    for (int row = 0; row < frames.size(); ++row)
        LinTreeRows::resetValues(item(row), *frames.at(row));
    update_items(-1);
}

void model_lin_root::update_model(int _pos_frame)
{
    for (int row : rows_to_visit(_pos_frame))
        LinTreeRows::writeChosenValues(item(row), *frames.at(row), kValueColumn);
    update_items(_pos_frame);
}

void model_lin_root::update_items(int _pos_frame)
{
    // Only with monitor 0 does the value column's list index follow the frame; any other monitor
    // value leaves the editor's choice as it is.
    const int indexColumn = monitor == 0 ? kValueColumn : -1;
    for (int row : rows_to_visit(_pos_frame)) {
        QStandardItem *frameCell = item(row);
        LIN_FRAME_t &frame = *frames.at(row);
        LinTreeRows::forEachByteRow(frameCell, frame,
            [&](int byteRow, int byteIndex, const std::vector<LIN_FIELD_t *> &fields) {
                LinTreeRows::refreshFieldRows(frameCell->child(byteRow), frame, fields,
                                              field_template, indexColumn);
                QStandardItem *valueCell = frameCell->child(byteRow, kValueColumn);
                // Needs a byte template for the value column; the other byte columns are not
                // refreshed.
                if (valueCell && byte_template.size() > kValueColumn) {
                    LinByteTemplateSource source(frame, byteIndex);
                    valueCell->setText(expand_template(byte_template.at(kValueColumn), source));
                }
            });
    }
}

QList<int> model_lin_root::rows_to_visit(int _pos_frame) const
{
    QList<int> rows;
    // A negative index means all rows, and an index past the end means none.
    if (_pos_frame < 0) {
        for (int row = 0; row < frames.size(); ++row)
            rows << row;
    } else if (_pos_frame < frames.size()) {
        rows << _pos_frame;
    }
    return rows;
}
