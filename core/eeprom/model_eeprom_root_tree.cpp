// The tree side of model_eeprom_root: building rows from the records and
// moving values between the records and the view.
#include "eeprom/model_eeprom_root.h"
#include "eeprom/eepromfieldsource.h"
#include "eeprom/eepromgroupsource.h"
#include "eeprom/eepromregistersource.h"
#include "templates/item_roles.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <memory>

namespace {

const QColor kGroupColour(227, 0, 52);
const QColor kRegisterColour(0, 93, 169);
const int kBoldWeight = 75;
// Column 1 holds the value text of both register rows and field rows; it is re-expanded on update
// and read back when chosen values are applied.
const int kValueColumn = 1;
const int kNotAKey = 255;           // DecodingIndexRole when the raw value has no decoding

// Group and register rows differ only in colour; both are bold.
QStandardItem *makeRowItem(const QString &text, const QColor &colour)
{
    auto *item = new QStandardItem(text);
    QFont font = item->font();
    font.setWeight(kBoldWeight);
    item->setFont(font);
    item->setForeground(QBrush(colour));
    return item;
}

// The positions to visit: all when pos is negative, else pos if it exists.
struct Span {
    int first;
    int end;
};

// For example, pos -1 with count 3 gives {0, 3}, pos 1 gives {1, 2}, and pos 5 gives the empty
// span {0, 0}.
Span toVisit(int pos, int count)
{
    if (pos < 0)
        return {0, count};
    return pos < count ? Span{pos, pos + 1} : Span{0, 0};
}

// With no decodings, the raw value itself is the index a spin editor shows. Otherwise it is the
// raw value's position among the keys: with keys {0, 2, 5}, raw 5 gives 2, and raw 3 gives
// kNotAKey.
int indexAfterUpdate(const EEPROM_FIELD_t &field, int raw)
{
    if (field.decodings.isEmpty())
        return raw;
    const int index = field.decodings.keys().indexOf(raw);
    return index < 0 ? kNotAKey : index;
}

// The raw value the view chose for a field; false when the field keeps its bits.
bool chosenRawValue(const EEPROM_FIELD_t &field, const QVariant &index, int &raw)
{
    // This is the inverse of indexAfterUpdate. With keys {0, 2, 5}, index 2 yields raw 5, while
    // index 3 or -1 keeps the bits. Uncached fields are never written back.
    if (!field.cached || !index.isValid())
        return false;
    const int position = index.toInt();
    if (field.decodings.isEmpty()) {
        raw = position;
        return true;
    }
    const QList<int> keys = field.decodings.keys();
    if (position < 0 || position >= keys.size())
        return false;
    raw = keys.at(position);
    return true;
}

void setDecodingRoles(QStandardItem *item, const EEPROM_FIELD_t &field, const QString &decodedText)
{
    // Texts and values are built from the same map, so position i of one matches position i of the
    // other.
    const QStringList texts = field.decodings.values();
    QVariantList values;
    for (int key : field.decodings.keys())
        values.append(key);
    item->setData(FieldItem, ItemTypeRole);
    item->setData(texts, DecodingTextsRole);
    item->setData(values, DecodingValuesRole);
    // The index is the position of the first text equal to the decoded text, and 0 for a field
    // without decodings.
    item->setData(field.decodings.isEmpty() ? 0 : texts.indexOf(decodedText), DecodingIndexRole);
    item->setData(field.disabled, FieldDisabledRole);
    item->setData(field.editable, FieldEditableRole);
    item->setData(field.bit_width(), FieldWidthRole);
    item->setToolTip(field.description);
}

} // namespace

// The record and its tree row are inserted at the same position, so update_items and update_model
// can use one index for both.
void model_eeprom_root::insert_group(int pos, EEPROM_GROUP_t *group)
{
    if (!group)
        return;
    // An out-of-range position is clamped: pos 10 with three groups appends at 3.
    pos = qBound(0, pos, groups.size());
    groups.insert(pos, group);

    QList<QStandardItem *> groupItems;
    EepromGroupSource source(*group);
    for (const QString &element : group_template)
        groupItems.append(makeRowItem(expand_template(element, source), kGroupColour));

    // Without a group template the register rows hang under an item that is
    // never shown and goes away with them.
    std::unique_ptr<QStandardItem> unplaced;
    QStandardItem *parent = groupItems.value(0, nullptr);
    if (!parent) {
        unplaced.reset(new QStandardItem);
        parent = unplaced.get();
    }
    // The tree row number counts across all rows and bytes. Row key 0 with bytes 0 and 1, followed
    // by row key 1 with byte 0, gives tree rows 0, 1 and 2. That is why each item carries its keys
    // in roles instead of relying on its row number.
    int r = 0;
    for (auto row = group->rows.cbegin(); row != group->rows.cend(); ++row) {
        for (auto byte = row->cbegin(); byte != row->cend(); ++byte)
            build_register_row(parent, r++, row.key(), byte.key(), **byte);
    }
    insertRow(pos, groupItems);
}

void model_eeprom_root::build_register_row(QStandardItem *parent, int row, quint8 row_key,
                                           quint8 byte_key, const EEPROM_CELL_t &cell)
{
    // Every column's item carries the type and key roles, not only the checkable column 0.
    EepromRegisterSource source(row_key, byte_key, cell);
    for (int j = 0; j < row_template.size(); ++j) {
        QStandardItem *item = makeRowItem(expand_template(row_template.at(j), source), kRegisterColour);
        item->setData(RegisterItem, ItemTypeRole);
        item->setData(int(row_key), RowKeyRole);
        item->setData(int(byte_key), ByteKeyRole);
        if (j == 0) {
            item->setCheckable(true);
            item->setCheckState(Qt::Unchecked);
        }
        parent->setChild(row, j, item);
    }
    // Columns beyond the template, up to the header count, are filled with empty items so every
    // row has full width.
    fill_columns(parent, row, row_template.size());

    // Without a row template there is no column-0 item, so no field rows are built.
    QStandardItem *registerItem = parent->child(row, 0);
    if (!registerItem)
        return;
    for (auto field = cell.fields.cbegin(); field != cell.fields.cend(); ++field)
        build_field_row(registerItem, field.key(), cell, **field);
}

void model_eeprom_root::build_field_row(QStandardItem *registerItem, quint8 field_key,
                                        const EEPROM_CELL_t &cell, const EEPROM_FIELD_t &field)
{
    // The field key is used as the child row number. update_fields_of_row and apply_chosen_values
    // look fields up by child row index, so a gap in field keys leaves an empty row that both
    // skip.
    for (int c = 0; c < field_template.size(); ++c)
        registerItem->setChild(field_key, c, make_field_item(field_template.at(c), cell, field));
    fill_columns(registerItem, field_key, field_template.size());
}

// The roles a field item carries depend on the codes its template names.
QStandardItem *model_eeprom_root::make_field_item(const QString &element, const EEPROM_CELL_t &cell,
                                                  const EEPROM_FIELD_t &field)
{
    auto *item = new QStandardItem;
    EepromFieldSource source(cell, field);
    item->setText(expand_template(element, source));
    if (source.asked(EepromFieldSource::RawValueCode))
        item->setToolTip(field.description);
    if (source.asked(EepromFieldSource::DecodedTextCode))
        setDecodingRoles(item, field, source.decodedText());
    // Only cached fields get an editor: a spinbox without decodings, a combo box with them.
    if (field.cached)
        item->setData(field.decodings.isEmpty() ? SpinEditor : ComboEditor, EditorKindRole);
    item->setEnabled(!field.disabled);
    return item;
}

void model_eeprom_root::fill_columns(QStandardItem *parent, int row, int firstColumn)
{
    // With three headers and a two-column template, this adds one empty item in column 2.
    for (int c = firstColumn; c < columnCount(); ++c)
        parent->setChild(row, c, new QStandardItem);
}

void model_eeprom_root::clear_items()
{
    // Only the pointers are dropped; the records stay shared with any copies of the model.
    groups.clear();
    removeRows(0, rowCount());
}

void model_eeprom_root::update_items(int _pos_group)
{
    // Bounding by both counts skips a tree row that has no group record, and a record that has no
    // tree row.
    const Span groupSpan = toVisit(_pos_group, qMin(rowCount(), groups.size()));
    for (int g = groupSpan.first; g < groupSpan.end; ++g) {
        QStandardItem *groupItem = item(g, 0);
        if (!groupItem)
            continue;
        for (int r = 0; r < groupItem->rowCount(); ++r) {
            QStandardItem *registerItem = groupItem->child(r, 0);
            if (!registerItem)
                continue;
            update_fields_of_row(g, registerItem);
            // The register value text is built from the cell's current value; the check state is
            // left alone.
            update_register_row(g, registerItem, groupItem->child(r, kValueColumn));
        }
    }
}

void model_eeprom_root::update_register_row(int group, QStandardItem *registerItem, QStandardItem *valueItem)
{
    const EEPROM_CELL_t *cell = cell_of_item(group, registerItem);
    if (!cell || !valueItem)
        return;
    EepromRegisterSource source(static_cast<quint8>(registerItem->data(RowKeyRole).toInt()),
                                static_cast<quint8>(registerItem->data(ByteKeyRole).toInt()), *cell);
    // The column-1 row template is expanded again against the current cell value.
    valueItem->setText(expand_template(row_template.value(kValueColumn), source));
}

void model_eeprom_root::update_fields_of_row(int group, QStandardItem *registerItem)
{
    const EEPROM_CELL_t *cell = cell_of_item(group, registerItem);
    if (!cell)
        return;
    for (int k = 0; k < registerItem->rowCount(); ++k) {
        // Child row k shows field key k, as build_field_row placed it.
        const EEPROM_FIELD_t *field = cell->fields.value(static_cast<quint8>(k), nullptr);
        QStandardItem *valueItem = registerItem->child(k, kValueColumn);
        if (!field || !valueItem)
            continue;
        EepromFieldSource source(*cell, *field);
        valueItem->setText(expand_template(field_template.value(kValueColumn), source));
        // The index is reset from the bytes, so a choice that apply_chosen_values skipped shows
        // the stored value again.
        valueItem->setData(indexAfterUpdate(*field, field->raw_value(cell->value)), DecodingIndexRole);
    }
}

void model_eeprom_root::update_model(int _pos_group, int _pos_row)
{
    const Span groupSpan = toVisit(_pos_group, qMin(rowCount(), groups.size()));
    for (int g = groupSpan.first; g < groupSpan.end; ++g) {
        QStandardItem *groupItem = item(g, 0);
        if (!groupItem)
            continue;
        // The row position applies within every visited group: (-1, 2) writes row 2 of each group.
        const Span rowSpan = toVisit(_pos_row, groupItem->rowCount());
        for (int r = rowSpan.first; r < rowSpan.end; ++r) {
            if (QStandardItem *registerItem = groupItem->child(r, 0))
                apply_chosen_values(g, registerItem);
        }
    }
    // Refreshing the same groups brings every value text and index back in line with the bytes
    // just written.
    update_items(_pos_group);
}

// Fields in field-key order, each on the byte the previous one left.
void model_eeprom_root::apply_chosen_values(int group, const QStandardItem *registerItem)
{
    EEPROM_CELL_t *cell = cell_of_item(group, registerItem);
    if (!cell)
        return;
    for (int k = 0; k < registerItem->rowCount(); ++k) {
        const EEPROM_FIELD_t *field = cell->fields.value(static_cast<quint8>(k), nullptr);
        const QStandardItem *valueItem = registerItem->child(k, kValueColumn);
        int raw = 0;
        if (field && valueItem && chosenRawValue(*field, valueItem->data(DecodingIndexRole), raw))
            cell->value = field->with_raw_value(cell->value, raw);
    }
}

EEPROM_CELL_t *model_eeprom_root::cell_of_item(int group, const QStandardItem *registerItem) const
{
    // The keys come from the item's roles; when no cell exists the result is null, and every
    // caller then skips the row.
    return cell_at(group, static_cast<uchar>(registerItem->data(RowKeyRole).toInt()),
                   static_cast<uchar>(registerItem->data(ByteKeyRole).toInt()));
}
