#ifndef MODEL_LIN_BATCH_H
#define MODEL_LIN_BATCH_H

#include "interfaces/lin_frame.h"

#include <QSet>
#include <QStandardItemModel>
#include <QStringList>
#include <QVariantList>

// A LIN batch: an ordered list of frames to send and pauses, one top-level row
// each. Under a frame row hang its byte rows and their field rows; every text
// comes from the column templates. Values chosen in the field rows go back
// into RX frames through update_model().
//
// Records are held by pointer and never copied. Frames and pauses that the
// batch created itself (read from a dump) belong to it: it frees them when
// their rows are removed or cleared and when it is destroyed. Records inserted
// by a caller stay the caller's; field records are never freed here.
class model_lin_batch : public QStandardItemModel
{
    Q_OBJECT

public:
    model_lin_batch(const QStringList &header_labels, const QStringList &frame_templates,
                    const QStringList &byte_templates, const QStringList &field_templates,
                    QObject *parent = nullptr);
    ~model_lin_batch() override;

    int get_count() const;
    // Stamps row into the frame's batch_index and returns it; null when the
    // entry is a pause or the row does not exist.
    LIN_FRAME_t *get_frame(int row);
    // Null when the entry is a frame or the row does not exist.
    LIN_DELAY_t *get_delay(int row) const;

    // row is 0 to get_count(). Each insertion emits readFinished().
    void insert_frame(int row, LIN_FRAME_t *frame);
    void insert_delay(int row, LIN_DELAY_t *delay);
    // Removes the entry at row, then inserts the new one there. Putting the
    // same record back keeps it alive.
    void replace_frame(int row, LIN_FRAME_t *frame);
    void replace_delay(int row, LIN_DELAY_t *delay);
    // A row out of range changes nothing.
    void remove_item(int row);
    void remove_delay(int row);
    void clear_items();

    // Zeroes the data bytes and field statistics of every frame with byte rows.
    void reset_values();

    // Writes the batch to a dump file; false when the file cannot be written.
    bool save_dump(const QString &path);
    // Appends the entries of a dump file. Nothing is appended unless the whole
    // file reads.
    bool load_dump(const QString &path);

public slots:
    // Refreshes the texts of one top-level row, or of all when negative.
    void update_items(int _pos_frame = -1);
    // Writes the values chosen in the field rows into the RX frames, then
    // refreshes the same rows.
    void update_model(int _pos_frame = -1);

signals:
    void readFinished();

private:
    QList<int> rows_to_visit(int _pos_frame) const;
    QList<QStandardItem *> frame_row(LIN_FRAME_t &frame) const;
    void refresh_frame_row(int row, LIN_FRAME_t &frame);
    void remove_entry(int row, const void *kept);
    void release(const QVariant &entry, const void *kept);

    QVariantList entries;
    QStringList frame_templates;
    QStringList byte_templates;
    QStringList field_templates;
    QStringList header_labels;
    QSet<LIN_FRAME_t *> created_frames;   // frames read from a dump, still in the batch
    QSet<LIN_DELAY_t *> created_delays;   // pauses read from a dump, still in the batch
};

#endif // MODEL_LIN_BATCH_H
