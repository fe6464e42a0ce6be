/*
 * Builds and refreshes the byte and field rows of a LIN frame row in a QStandardItem tree. Each
 * cell's text comes from expanding a template against a byte or field source. The codes a field
 * template contains also decide the cell's tooltip, its list roles for the combo editor and its
 * italic styling. Rows are matched to records purely by order: forEachByteRow pairs row j with the
 * j-th map entry, and refreshFieldRows pairs child k with fields[k], stopping at the shorter side.
 */
#include "lin/lintreerows.h"

#include "lin/linbytetemplatesource.h"
#include "lin/linfieldtemplatesource.h"
#include "lin/linfieldvalue.h"
#include "templates/item_roles.h"
#include "templates/template_expander.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QSet>
#include <QStandardItem>
#include <QVariantList>

#include <algorithm>

namespace {

const QColor kByteRowColour(0, 93, 169);

// Collects the codes a template holds by expanding it: the expander asks for
// the value of exactly the codes of its well-formed parts.
class CodeCollector : public TemplateSource
{
public:
    // Returning a null value only records the code; the expanded text is thrown away.
    QVariant value(int code) override
    {
        codes.insert(code);
        return QVariant();
    }

    QSet<int> codes;
};

QSet<int> codesOf(const QString &cellTemplate)
{
    CodeCollector collector;
    // Expanded once per cell template to learn which codes it uses.
    expand_template(cellTemplate, collector);
    return collector.codes;
}

void setListRoles(QStandardItem *cell, const LIN_FRAME_t &frame, const LIN_FIELD_t &field,
                  LinTreeRows::ListTexts texts)
{
    const QString name = QString::fromStdString(field.name);
    QStringList listTexts;
    QVariantList values;
    for (const auto &entry : field.decodings) {
        const QString text = QString::fromStdString(entry.second);
        // With NamedTexts and field name "Mode", an entry text T reads "Mode: T".
        listTexts << (texts == LinTreeRows::NamedTexts ? QStringLiteral("%1: %2").arg(name, text) : text);
        // The texts and values stay parallel, one element per decoding entry, so one list index
        // addresses both.
        values << entry.first;
    }
    cell->setData(FieldItem, ItemTypeRole);
    cell->setData(listTexts, DecodingTextsRole);
    cell->setData(values, DecodingValuesRole);
    // The starting index follows the field's current value in the frame.
    cell->setData(LinFieldValue::listIndex(field, frame.field_value(field)), DecodingIndexRole);
    cell->setData(field.disabled, FieldDisabledRole);
    cell->setData(field.editable, FieldEditableRole);
}

QStandardItem *fieldCell(const QString &cellTemplate, const LIN_FRAME_t &frame, LIN_FIELD_t &field,
                         LinTreeRows::ListTexts texts)
{
    auto *cell = new QStandardItem;
    const QSet<int> codes = codesOf(cellTemplate);
    // A tooltip is set only when the template shows the value or its decoding.
    if (codes.contains(LinFieldTemplateSource::ValueCode) || codes.contains(LinFieldTemplateSource::DecodedCode))
        cell->setToolTip(QString::fromStdString(field.description));
    if (codes.contains(LinFieldTemplateSource::DecodedCode))
        setListRoles(cell, frame, field, texts);
    // Statistic cells (min, max, count) are made italic.
    if (codes.contains(LinFieldTemplateSource::MinCode) || codes.contains(LinFieldTemplateSource::MaxCode)
        || codes.contains(LinFieldTemplateSource::CountCode)) {
        QFont font = cell->font();
        font.setItalic(true);
        cell->setFont(font);
    }
    LinFieldTemplateSource source(frame, field);
    cell->setText(expand_template(cellTemplate, source));
    cell->setData(ComboEditor, EditorKindRole);
    // A disabled field's cell is greyed out, though its text is still expanded.
    cell->setEnabled(!field.disabled);
    return cell;
}

QList<QStandardItem *> byteRow(const QStringList &templates, const LIN_FRAME_t &frame,
                               int byteIndex, int columnCount)
{
    QList<QStandardItem *> cells;
    LinByteTemplateSource source(frame, byteIndex);
    for (const QString &cellTemplate : templates) {
        auto *cell = new QStandardItem(expand_template(cellTemplate, source));
        cell->setData(ByteItem, ItemTypeRole);
        LinTreeRows::setBold(cell);
        LinTreeRows::setTextColour(cell, kByteRowColour);
        cells << cell;
    }
    // The first cell holds the field rows, so a byte row always has one.
    while (cells.size() < columnCount || cells.isEmpty())
        cells << new QStandardItem;
    return cells;
}

} // namespace

void LinTreeRows::appendByteRows(QStandardItem *frameCell, LIN_FRAME_t &frame,
                                 const QStringList &byteTemplates,
                                 const QStringList &fieldTemplates,
                                 int columnCount, ListTexts texts)
{
    for (const auto &byteFields : frame.fields) {
        // The byte row is built first so that its first cell can take the field rows before the
        // whole row goes under the frame cell.
        const QList<QStandardItem *> cells = byteRow(byteTemplates, frame, byteFields.first, columnCount);
        for (LIN_FIELD_t *field : byteFields.second) {
            QList<QStandardItem *> fieldCells;
            for (const QString &cellTemplate : fieldTemplates)
                fieldCells << fieldCell(cellTemplate, frame, *field, texts);
            // Field rows hang under the byte row's first cell, which is later reached as
            // child(row, 0) of the frame cell.
            cells.first()->appendRow(fieldCells);
        }
        frameCell->appendRow(cells);
    }
}

void LinTreeRows::forEachByteRow(QStandardItem *frameCell, const LIN_FRAME_t &frame,
                                 const ByteRowVisitor &visit)
{
    int row = 0;
    for (const auto &byteFields : frame.fields) {
        // Stops when the tree has fewer byte rows than the map has keys, so a frame built without
        // byte rows visits none.
        if (row >= frameCell->rowCount())
            return;
        visit(row, byteFields.first, byteFields.second);
        ++row;
    }
}

void LinTreeRows::refreshFieldRows(QStandardItem *byteCell, const LIN_FRAME_t &frame,
                                   const std::vector<LIN_FIELD_t *> &fields,
                                   const QStringList &fieldTemplates, int indexColumn)
{
    // Only the overlap of child rows and fields is refreshed, so a size mismatch never indexes
    // past either one.
    const int rows = std::min(byteCell->rowCount(), static_cast<int>(fields.size()));
    for (int k = 0; k < rows; ++k) {
        LIN_FIELD_t &field = *fields[k];
        for (int c = 0; c < fieldTemplates.size(); ++c) {
            // A column without a cell is skipped.
            if (QStandardItem *cell = byteCell->child(k, c)) {
                LinFieldTemplateSource source(frame, field);
                cell->setText(expand_template(fieldTemplates.at(c), source));
            }
        }
        // A negative indexColumn skips the list-index update.
        if (QStandardItem *indexCell = indexColumn >= 0 ? byteCell->child(k, indexColumn) : nullptr)
            indexCell->setData(LinFieldValue::listIndex(field, frame.field_value(field)), DecodingIndexRole);
    }
}

void LinTreeRows::writeChosenValues(QStandardItem *frameCell, LIN_FRAME_t &frame, int indexColumn)
{
    forEachByteRow(frameCell, frame, [&](int row, int, const std::vector<LIN_FIELD_t *> &fields) {
        const QStandardItem *byteCell = frameCell->child(row, 0);
        const int rows = std::min(byteCell->rowCount(), static_cast<int>(fields.size()));
        for (int k = 0; k < rows; ++k) {
            const QStandardItem *cell = byteCell->child(k, indexColumn);
            bool isNumber = false;
            // A missing cell or a non-numeric role leaves isNumber false, so the field is skipped.
            const int index = cell ? cell->data(DecodingIndexRole).toInt(&isNumber) : -1;
            int value = 0;
            if (isNumber && LinFieldValue::listedValue(*fields[k], index, value))
                LinFieldValue::write(frame, *fields[k], value);
        }
    });
}

void LinTreeRows::resetValues(QStandardItem *frameCell, LIN_FRAME_t &frame)
{
    // Checked first, so that the tree rather than the field map decides whether a frame keeps its
    // data.
    if (frameCell->rowCount() == 0)
        return;
    // All data bytes are zeroed, not only those that have fields.
    std::fill(std::begin(frame.data), std::end(frame.data), uint8_t(0));
    frame.received_count = 0;
    // Fields under keys beyond the tree's byte rows keep their statistics.
    forEachByteRow(frameCell, frame, [](int, int, const std::vector<LIN_FIELD_t *> &fields) {
        for (LIN_FIELD_t *field : fields) {
            field->count = 0;
            field->min = 0;
            field->max = 0;
        }
    });
}

void LinTreeRows::setBold(QStandardItem *cell)
{
    QFont font = cell->font();
    font.setWeight(QFont::Bold);
    cell->setFont(font);
}

void LinTreeRows::setTextColour(QStandardItem *cell, const QColor &colour)
{
    QBrush brush = cell->foreground();
    // A default foreground has no brush style, and a NoBrush brush paints nothing, so the style is
    // set before the colour.
    if (brush.style() == Qt::NoBrush)
        brush.setStyle(Qt::SolidPattern);
    brush.setColor(colour);
    cell->setForeground(brush);
}
