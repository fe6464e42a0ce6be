/*
 * Walks the description's groups, rows and bytes in order, to build the transfer's position list
 * and the printed row values.
 */
#include "eeprompositions.h"

#include "eeprom/model_eeprom_root.h"

namespace {

// Keeps the shift below 32 bits, so a longer row contributes only its first four bytes.
const int kWordBytes = 4;   // a row value holds at most four bytes

} // namespace

namespace EepromPositions {

t_checkbox_map positionList(const model_eeprom_root &model)
{
    t_checkbox_map positions;
    for (int group = 0; group < model.get_group_count(); ++group) {
        for (int row = 0; row < model.get_row_count(group); ++row) {
            const int size = model.get_row_size(group, static_cast<uchar>(row));
            for (int byte = 0; byte < size; ++byte) {
                t_checkbox_entry entry;
                entry.checked = 1;
                // E.g. one group with rows of 2 and 1 bytes gives the entries (row 0, byte 0), (0,
                // 1) and (1, 0).
                entry.row_key = row;
                entry.byte_key = byte;
                positions.append(entry);
            }
        }
    }
    return positions;
}

QList<quint32> rowWords(const model_eeprom_root &model)
{
    QList<quint32> words;
    for (int group = 0; group < model.get_group_count(); ++group) {
        for (int row = 0; row < model.get_row_count(group); ++row) {
            const uchar key = static_cast<uchar>(row);
            const int size = qMin(model.get_row_size(group, key), kWordBytes);
            quint32 word = 0;
            for (int byte = 0; byte < size; ++byte)
                word |= quint32(model.get_byte(group, key, static_cast<uchar>(byte))) << (8 * byte);
            words.append(word);
        }
    }
    return words;
}

} // namespace EepromPositions
