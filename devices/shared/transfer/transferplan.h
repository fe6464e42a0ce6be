#ifndef TRANSFERPLAN_H
#define TRANSFERPLAN_H

#include <QHash>
#include <QStringList>
#include <QVector>

#include <cstdint>

class model_eeprom_root;
class t_checkbox_map;

// One row of a transfer: where it sits in the model and which of its bytes the
// selection asks for.
struct RowPlan {
    int group = 0;
    uint8_t row = 0;                  // row key: the row's address on the chip
    int size = 0;                     // bytes of the row
    QVector<int> selectedBytes;       // byte keys whose entry is selected, ascending
    int selectedEntries = 0;          // checked entries naming this row
    QVector<QVector<int>> entries;    // per byte key: the selection entries naming it

    bool whole() const { return selectedBytes.size() == size; }
};

// What one transfer walks: every row of every group by its real row key (the
// groups of a description need not start at 0 or follow one another), kept
// when the selection asks for one of its bytes. An entry names a cell by row
// and byte key alone, so a row key that more than one group holds, or a
// position no group holds, cannot be reached; such selected entries are
// listed instead of being skipped.
class TransferPlan
{
public:
    TransferPlan(const model_eeprom_root &model, const t_checkbox_map &selection);

    // Entries whose checked is 1: the progress maximum.
    int selectedCount() const { return selected; }
    // Rows with a selected byte, in walking order: groups in order, row keys ascending.
    const QVector<RowPlan> &rows() const { return plannedRows; }
    // "row/byte" of every selected entry the walk cannot reach, in selection order.
    const QStringList &unreachable() const { return unreachablePositions; }

private:
    void planRow(const model_eeprom_root &model, const t_checkbox_map &selection, int group,
                 int key, int checked, const QHash<quint64, QVector<int>> &entriesAt);

    int selected = 0;
    QVector<RowPlan> plannedRows;
    QStringList unreachablePositions;
};

#endif // TRANSFERPLAN_H
