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
    for (const auto &byteFields : frame->fields)
        fields.insert(byteFields.second.begin(), byteFields.second.end());
}

void LinRecordStore::adoptFrames(const model_lin_root &model)
{
    for (int row = 0; row < model.rowCount(); ++row)
        adopt(model.get_frame(row));
}

void LinRecordStore::clear()
{
    for (LIN_FRAME_t *frame : frames)
        delete frame;
    for (LIN_FIELD_t *field : fields)
        delete field;
    frames.clear();
    fields.clear();
}
