/*
 * Moves the whole EEPROM image between the model and a profile in one byte-vector exchange instead
 * of row by row. forEachCell fixes the image order (groups, then rows, then bytes, with a running
 * index), and read and write both walk it, so image byte n maps to the same cell in both
 * directions.
 */
#include "transfer/tamseltransfer.h"

#include <eeprom/model_eeprom_root.h>

#include <functional>
#include <vector>

namespace {

// Arguments of the byte-vector exchange: the two lengths are unused (0), the
// last argument tells a read (0) from a write (1).
constexpr unsigned short kUnusedLength = 0;
// The last argument of sendreceive picks the direction: read passes only a receive vector and
// write only a send vector.
constexpr unsigned int kReadImage = 0;
constexpr unsigned int kWriteImage = 1;

// Visits every cell in image order with its running position.
void forEachCell(model_eeprom_root &model,
                 const std::function<void(int group, uint8_t row, uint8_t byte, size_t index)> &visit)
{
    size_t index = 0;
    for (int group = 0; group < model.get_group_count(); ++group) {
        for (int row = 0; row < model.get_row_count(group); ++row) {
            const int size = model.get_row_size(group, static_cast<uint8_t>(row));
            for (int byte = 0; byte < size; ++byte)
                visit(group, static_cast<uint8_t>(row), static_cast<uint8_t>(byte), index++);
        }
    }
}

} // namespace

bool TamselTransfer::isTamsel(const ICommunication *profile)
{
    // A null profile counts as no match rather than being dereferenced.
    return profile && profile->longname == "Tamsel";
}

bool TamselTransfer::read(ICommunication &profile, model_eeprom_root &model)
{
    std::vector<unsigned char> image;
    if (!profile.sendreceive(nullptr, kUnusedLength, &image, kUnusedLength, kReadImage))
        return false;
    // Cells are counted before any byte is stored, so a short image is rejected with the model
    // unchanged. A model of 96 cells accepts a 100-byte image and uses only its first 96 bytes.
    size_t cells = 0;
    forEachCell(model, [&](int, uint8_t, uint8_t, size_t) { ++cells; });
    if (image.size() < cells)
        return false;
    // This is the same walk as the count, so every index stays below the image size checked above.
    forEachCell(model, [&](int group, uint8_t row, uint8_t byte, size_t index) {
        model.set_byte(group, row, byte, image[index]);
    });
    return true;
}

bool TamselTransfer::write(ICommunication &profile, model_eeprom_root &model)
{
    std::vector<unsigned char> image;
    forEachCell(model, [&](int group, uint8_t row, uint8_t byte, size_t) {
        image.push_back(model.get_byte(group, row, byte));
    });
    return profile.sendreceive(&image, kUnusedLength, nullptr, kUnusedLength, kWriteImage);
}
