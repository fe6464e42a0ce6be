/*
 * Owns raw LIN frame, field and delay records in three pointer sets and deletes them in clear(),
 * which the destructor calls. Because they are sets, adopting a record twice is harmless, so a
 * field shared by several frames is deleted once.
 */
#include "lin/linrecordstore.h"

#include "lin/model_lin_root.h"

LinRecordStore::~LinRecordStore()
{
    clear();
}

void LinRecordStore::adopt(LIN_FRAME_t *frame)
{
    if (!frame)
        return;
    frames.insert(frame);
    // Fields are gathered from every byte of the frame.
    for (const auto &byteFields : frame->fields)
        fields.insert(byteFields.second.begin(), byteFields.second.end());
}

void LinRecordStore::adoptFrames(const model_lin_root &model)
{
    for (int row = 0; row < model.rowCount(); ++row)
        adopt(model.get_frame(row));
}

void LinRecordStore::adopt(LIN_DELAY_t *delay)
{
    if (delay)
        delays.insert(delay);
}

void LinRecordStore::release(LIN_FRAME_t *frame)
{
    // erase returns zero for a pointer not held, so a foreign or already released record is never
    // deleted.
    if (frames.erase(frame) != 0)
        delete frame;
}

void LinRecordStore::release(LIN_DELAY_t *delay)
{
    if (delays.erase(delay) != 0)
        delete delay;
}

void LinRecordStore::clear()
{
    for (LIN_FRAME_t *frame : frames)
        delete frame;
    for (LIN_FIELD_t *field : fields)
        delete field;
    for (LIN_DELAY_t *delay : delays)
        delete delay;
    frames.clear();
    fields.clear();
    delays.clear();
}
