/*
 * Builds checkbox selections listing every byte position the model's groups have, each checked or
 * unchecked by a predicate on row and byte.
 */
#include "selections.h"

#include <eeprom/model_eeprom_root.h>

#include <functional>

namespace {

t_checkbox_map build(const model_eeprom_root &model, const std::function<bool(int, int)> &checked)
{
    t_checkbox_map selection;
    for (int group = 0; group < model.get_group_count(); ++group) {
        // Row addresses 0 to 255 are scanned; a row of size 0 adds nothing. Entries carry no
        // group, so the same position in two groups appears twice.
        for (int row = 0; row < 256; ++row) {
            for (int byte = 0; byte < model.get_row_size(group, uchar(row)); ++byte)
                selection.append({checked(row, byte) ? 1 : 0, row, byte, 0, false});
        }
    }
    return selection;
}

} // namespace

namespace Selections {

t_checkbox_map all(const model_eeprom_root &model)
{
    return build(model, [](int, int) { return true; });
}

t_checkbox_map only(const model_eeprom_root &model, const QList<Position> &positions)
{
    // Unlisted positions stay in the list, unchecked.
    return build(model, [&positions](int row, int byte) { return positions.contains({row, byte}); });
}

} // namespace Selections
