#ifndef MODEL_LIN_ROOT_H
#define MODEL_LIN_ROOT_H

#include "interfaces/lin_frame.h"

#include <QList>
#include <QStandardItemModel>
#include <QStringList>

class QDomElement;

// The LIN frames of one direction as a tree: frame rows, a row per described
// data byte under each, a row per bit field under each byte. Every text comes
// from the column templates. In the model where the user sets field values
// (monitor 0), the value chosen in column 1 of a field row goes back into the
// frame's data byte through update_model(). The model never frees a frame.
class model_lin_root : public QStandardItemModel
{
    Q_OBJECT

public:
    model_lin_root(const QStringList &headers, const QStringList &frame_template,
                   const QStringList &byte_template, const QStringList &field_template,
                   int monitor, QObject *parent = nullptr);

    // The frame of a top-level row; null for a row that does not exist.
    LIN_FRAME_t *get_frame(int row) const;

    // row is 0 to rowCount().
    void insert_frame(int row, LIN_FRAME_t *frame);
    // Puts frame in place of the frame at row (appends it when row is just past
    // the last row). The old frame is not freed.
    void replace_frame(int row, LIN_FRAME_t *frame);
    void clear_items();

    // Replaces the rows by the RX (which 0) or TX (which 1) frames of a LIN
    // frame description, then emits readDOMFinished(). Any other value of which
    // only clears the model.
    void readDOM(const QDomElement &root, int which);

    // Zeroes the data bytes and field statistics of every frame with byte rows.
    void reset_values();

public slots:
    // Writes every field's chosen value into its frame, then refreshes the
    // texts. A negative _pos_frame means every frame row.
    void update_model(int _pos_frame = -1);
    // Refreshes the byte and field rows from the frames' current data bytes.
    void update_items(int _pos_frame = -1);

signals:
    void readDOMFinished();

private:
    QList<int> rows_to_visit(int _pos_frame) const;

    QList<LIN_FRAME_t *> frames;
    QStringList frame_template;
    QStringList byte_template;
    QStringList field_template;
    QStringList headers;
    int monitor;
};

#endif // MODEL_LIN_ROOT_H
