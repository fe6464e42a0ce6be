/*
 * Turns a checkbox selection into the rows a transfer walks. It maps each row key to the groups
 * holding it and indexes every selection entry by row and byte key. Checked entries whose key no
 * group holds, or several groups hold, or whose byte lies outside the row are listed as
 * unreachable. Rows held by exactly one group and named by a checked entry are then planned group
 * by group, with row keys ascending.
 */
#include "transfer/transferplan.h"

#include <eeprom/model_eeprom_root.h>

#include <QHash>
#include <QMap>

namespace {

constexpr int rowKeyCount = 256;    // row keys are 8-bit

// The groups holding each row key, in group order.
QMap<int, QVector<int>> groupsByRowKey(const model_eeprom_root &model)
{
    QMap<int, QVector<int>> groups;
    for (int group = 0; group < model.get_group_count(); ++group) {
        for (int key = 0; key < rowKeyCount; ++key) {
            if (model.get_row_size(group, static_cast<uchar>(key)) > 0)
                groups[key].append(group);
        }
    }
    return groups;
}

quint64 positionKey(int row, int byte)
{
    // Puts the row key in the high 32 bits and the byte key in the low 32: row 5, byte 2 gives
    // 0x0000000500000002.
    return quint64(quint32(row)) << 32 | quint32(byte);
}

} // namespace

TransferPlan::TransferPlan(const model_eeprom_root &model, const t_checkbox_map &selection)
{
    const QMap<int, QVector<int>> groups = groupsByRowKey(model);
    QHash<quint64, QVector<int>> entriesAt;
    QHash<int, int> checkedPerRow;
    for (int i = 0; i < selection.size(); ++i) {
        const t_checkbox_entry &entry = selection.at(i);
        // Every entry is indexed, checked or not, so planRow sees all entries naming a byte.
        entriesAt[positionKey(entry.row_key, entry.byte_key)].append(i);
        if (entry.checked != 1)
            continue;
        ++selected;
        ++checkedPerRow[entry.row_key];
        const QVector<int> holders = groups.value(entry.row_key);
        // An empty list (no group holds the key) or a list of several groups makes the entry
        // unreachable, as does a byte outside the one holder's row.
        if (holders.size() != 1 || entry.byte_key < 0
            || entry.byte_key >= model.get_row_size(holders.first(), uchar(entry.row_key)))
            unreachablePositions.append(QStringLiteral("%1/%2").arg(entry.row_key).arg(entry.byte_key));
    }
    for (int group = 0; group < model.get_group_count(); ++group) {
        for (auto holders = groups.cbegin(); holders != groups.cend(); ++holders) {
            if (holders.value() == QVector<int>{group} && checkedPerRow.contains(holders.key()))
                planRow(model, selection, group, holders.key(), checkedPerRow.value(holders.key()),
                        entriesAt);
        }
    }
}

void TransferPlan::planRow(const model_eeprom_root &model, const t_checkbox_map &selection,
                           int group, int key, int checked,
                           const QHash<quint64, QVector<int>> &entriesAt)
{
    RowPlan row;
    row.group = group;
    row.row = static_cast<uint8_t>(key);
    row.size = model.get_row_size(group, row.row);
    row.selectedEntries = checked;
    for (int byte = 0; byte < row.size; ++byte) {
        const QVector<int> named = entriesAt.value(positionKey(key, byte));
        row.entries.append(named);
        // Only the first entry naming a byte decides whether that byte counts as selected.
        if (!named.isEmpty() && selection.at(named.first()).checked == 1)
            row.selectedBytes.append(byte);
    }
    // A row whose checked entries all lie outside its bytes is dropped.
    if (!row.selectedBytes.isEmpty())
        plannedRows.append(row);
}
