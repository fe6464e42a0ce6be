/*
 * An item model over EEPROM groups: the two readers fill the group list from a description, and
 * the byte accessors address cells by group index, row key and byte key, giving 0 or doing nothing
 * where no cell exists. A copy is built from the source's group pointers, not from copies of the
 * records. Dump files go through NvmDumpWriter and NvmDumpReader. The flat byte walk of
 * get_byte_count and set_byte_at runs through the groups, then row keys 0 upward, then the bytes
 * of each row.
 */
#include "eeprom/model_eeprom_root.h"

#include "eeprom/eepromcontentreader.h"
#include "eeprom/hsfrreader.h"
#include "eeprom/nvmdumpreader.h"
#include "eeprom/nvmdumpwriter.h"
#include "templates/item_roles.h"

model_eeprom_root::model_eeprom_root(const QStringList &headers, const QStringList &group_template,
                                     const QStringList &row_template, const QStringList &field_template,
                                     QObject *parent)
    : QStandardItemModel(parent),
      group_template(group_template),
      row_template(row_template),
      field_template(field_template),
      headers(headers)
{
    setColumnCount(headers.size());
    setHorizontalHeaderLabels(headers);
}

// The copy is never shown, so it gets no header labels.
model_eeprom_root::model_eeprom_root(const model_eeprom_root &source)
    : QStandardItemModel(nullptr),
      group_template(source.group_template),
      row_template(source.row_template),
      field_template(source.field_template),
      headers(source.headers)
{
    setColumnCount(headers.size());
    for (int k = 0; k < source.groups.size(); ++k)
        insert_group(k, source.groups.at(k));
}

model_eeprom_root::~model_eeprom_root() = default;

void model_eeprom_root::readDOM(const QDomNode &root)
{
    // Items are cleared before any group is inserted, and readDOMFinished is emitted only after
    // the last one.
    clear_items();
    const QList<EEPROM_GROUP_t *> read = EepromContentReader::read(root.toElement());
    for (int k = 0; k < read.size(); ++k)
        insert_group(k, read.at(k));
    emit readDOMFinished();
}

void model_eeprom_root::read_HSFR(const QDomNode &root)
{
    clear_items();
    // An HSFR description always yields exactly one group, inserted at index 0.
    insert_group(0, HsfrReader::read(root.toElement()));
    emit readDOMFinished();
}

bool model_eeprom_root::save_dump(const QString &path) const
{
    return NvmDumpWriter::save(*this, path);
}

bool model_eeprom_root::load_dump(const QString &path)
{
    return NvmDumpReader::load(*this, path);
}

int model_eeprom_root::get_group_count() const
{
    return groups.size();
}

int model_eeprom_root::get_row_count(int group) const
{
    const EEPROM_GROUP_t *record = group_at(group);
    // Counts row keys, not bytes; an index outside the list gets null from group_at and so 0.
    return record ? record->rows.size() : 0;
}

int model_eeprom_root::get_total_rows() const
{
    int total = 0;
    for (int g = 0; g < groups.size(); ++g)
        total += get_row_count(g);
    return total;
}

int model_eeprom_root::get_row_size(int group, uchar row_key) const
{
    const EEPROM_GROUP_t *record = group_at(group);
    return record ? record->row_size(row_key) : 0;
}

uchar model_eeprom_root::get_byte(int group, uchar row_key, uchar byte_key) const
{
    const EEPROM_CELL_t *cell = cell_at(group, row_key, byte_key);
    return cell ? cell->value : 0;
}

void model_eeprom_root::set_byte(int group, uchar row_key, uchar byte_key, uchar value)
{
    // A missing cell makes the write a no-op, with no report to the caller.
    if (EEPROM_CELL_t *cell = cell_at(group, row_key, byte_key))
        cell->value = value;
}

// Byte i lands in bits 8i and up; the shift count wraps at 32 bits.
qint32 model_eeprom_root::get_row_value(int group, uchar row_key) const
{
    quint32 value = 0;
    for (int b = 0; b < get_row_size(group, row_key); ++b)
        value |= quint32(get_byte(group, row_key, static_cast<uchar>(b))) << ((8 * b) % 32);
    return static_cast<qint32>(value);
}

int model_eeprom_root::get_byte_count() const
{
    int count = 0;
    for (int g = 0; g < groups.size(); ++g) {
        for (int r = 0; r < get_row_count(g); ++r)
            count += get_row_size(g, static_cast<uchar>(r));
    }
    return count;
}

void model_eeprom_root::set_byte_at(int index, uchar value)
{
    if (index < 0)
        return;
    // Example: with rows of 2 and 4 bytes, index 5 passes the first row (5 - 2 = 3) and sets byte
    // key 3 of the second; an index past the last byte changes nothing.
    for (int g = 0; g < groups.size(); ++g) {
        for (int r = 0; r < get_row_count(g); ++r) {
            const uchar rowKey = static_cast<uchar>(r);
            const int size = get_row_size(g, rowKey);
            if (index < size) {
                set_byte(g, rowKey, static_cast<uchar>(index), value);
                return;
            }
            index -= size;
        }
    }
}

void model_eeprom_root::clear_values()
{
    for (int g = 0; g < groups.size(); ++g) {
        for (int r = 0; r < get_row_count(g); ++r) {
            const uchar rowKey = static_cast<uchar>(r);
            for (int b = 0; b < get_row_size(g, rowKey); ++b)
                set_byte(g, rowKey, static_cast<uchar>(b), 0);
        }
    }
    // The records are zeroed first; update_items(-1) then runs once for the items.
    update_items(-1);
}

t_checkbox_map model_eeprom_root::get_checkbox_maps() const
{
    t_checkbox_map map;
    for (int i = 0; i < rowCount(); ++i) {
        // Only the first column of each group item and of its children is read, and missing items
        // are skipped.
        const QStandardItem *groupItem = item(i, 0);
        if (!groupItem)
            continue;
        for (int j = 0; j < groupItem->rowCount(); ++j) {
            const QStandardItem *registerItem = groupItem->child(j, 0);
            if (!registerItem)
                continue;
            t_checkbox_entry entry;
            // Any state other than Qt::Checked, partially checked included, counts as 0.
            entry.checked = registerItem->checkState() == Qt::Checked ? 1 : 0;
            entry.row_key = registerItem->data(RowKeyRole).toInt();
            entry.byte_key = registerItem->data(ByteKeyRole).toInt();
            map.append(entry);
        }
    }
    return map;
}

EEPROM_GROUP_t *model_eeprom_root::group_at(int group) const
{
    // QList::value returns null for a negative or too large index, so every accessor here accepts
    // any group number.
    return groups.value(group, nullptr);
}

EEPROM_CELL_t *model_eeprom_root::cell_at(int group, uchar row_key, uchar byte_key) const
{
    const EEPROM_GROUP_t *record = group_at(group);
    return record ? record->cell(row_key, byte_key) : nullptr;
}
