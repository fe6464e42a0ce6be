#ifndef LINRECORDSTORE_H
#define LINRECORDSTORE_H

#include "interfaces/lin_frame.h"

#include <unordered_set>

class model_lin_root;

// Keeps the frame records a holder has read or copied, the field records
// they point to and the pauses it made, until the holder frees them all at
// once. The LIN models never free these records (a frame description's frames
// and their fields, a batch's copies that share the fields of their source,
// the pauses typed into a batch), so whoever shows them frees them once
// nothing uses them any more.
class LinRecordStore
{
public:
    LinRecordStore() = default;
    ~LinRecordStore();
    LinRecordStore(const LinRecordStore &) = delete;
    LinRecordStore &operator=(const LinRecordStore &) = delete;

    // Takes the frame and its fields; a record taken before is kept once.
    void adopt(LIN_FRAME_t *frame);
    // Takes the frame of every top-level row of `model`.
    void adoptFrames(const model_lin_root &model);
    void adopt(LIN_DELAY_t *delay);
    // Frees the frame now, when it was taken; its fields stay, since other
    // frames may share them. A record not taken here is left alone.
    void release(LIN_FRAME_t *frame);
    void release(LIN_DELAY_t *delay);
    // Frees every record taken so far.
    void clear();

private:
    std::unordered_set<LIN_FRAME_t *> frames;
    std::unordered_set<LIN_FIELD_t *> fields;
    std::unordered_set<LIN_DELAY_t *> delays;
};

#endif // LINRECORDSTORE_H
