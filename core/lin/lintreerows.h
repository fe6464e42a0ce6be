#ifndef LINTREEROWS_H
#define LINTREEROWS_H

#include "interfaces/lin_frame.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <vector>

class QColor;
class QStandardItem;

// The byte and field rows that both LIN models hang under a frame row: one byte
// row per key of the frame's field map in ascending order, and under each one
// field row per field of that byte. Byte row j always stands for the j-th key,
// so the rows and the records stay matched even when the keys have gaps.
class LinTreeRows
{
public:
    // How a field's value list reads in the editor's list.
    enum ListTexts {
        PlainTexts,                 // "0x1 - On"
        NamedTexts                  // "Mode: 0x1 - On"
    };

    using ByteRowVisitor =
        std::function<void(int row, int byteIndex, const std::vector<LIN_FIELD_t *> &fields)>;

    // Builds the byte rows and their field rows under the frame row's first cell.
    // Byte rows are filled up with empty cells to columnCount.
    static void appendByteRows(QStandardItem *frameCell, LIN_FRAME_t &frame,
                               const QStringList &byteTemplates,
                               const QStringList &fieldTemplates,
                               int columnCount, ListTexts texts);

    // Visits the byte rows under frameCell with the byte index and the fields each shows.
    static void forEachByteRow(QStandardItem *frameCell, const LIN_FRAME_t &frame,
                               const ByteRowVisitor &visit);

    // Re-expands the texts of the field rows under byteCell (which updates the
    // statistics). With indexColumn >= 0, DecodingIndexRole in that column
    // follows the field's current value as well.
    static void refreshFieldRows(QStandardItem *byteCell, const LIN_FRAME_t &frame,
                                 const std::vector<LIN_FIELD_t *> &fields,
                                 const QStringList &fieldTemplates, int indexColumn);

    // Writes the values chosen in column indexColumn of the field rows (their
    // DecodingIndexRole) into the frame. A field whose choice addresses no
    // listed value keeps its bits.
    static void writeChosenValues(QStandardItem *frameCell, LIN_FRAME_t &frame, int indexColumn);

    // A frame with byte rows loses its data bytes, its received count and its
    // fields' statistics; a frame without byte rows keeps them.
    static void resetValues(QStandardItem *frameCell, LIN_FRAME_t &frame);

    static void setBold(QStandardItem *cell);
    static void setTextColour(QStandardItem *cell, const QColor &colour);
};

#endif // LINTREEROWS_H
