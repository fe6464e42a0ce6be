#ifndef LINFRAMELOGLINE_H
#define LINFRAMELOGLINE_H

#include "interfaces/lin_frame.h"

#include <QString>
#include <QStringList>

// One line of the LIN frame log, a CSV file with ";" between the cells and a
// single line feed after each line: the frame's type, timestamp, bit rate,
// synch byte, identifier, eight data cells and checksum.
class LinFrameLogLine
{
public:
    // The first line of every log file, with its line feed.
    static QString header();

    // The cells of the frame's line, each with the separator that follows it,
    // then one element "\n". The type cell is left out for a frame that is
    // neither RX nor TX. The synch, identifier, data and checksum cells are
    // written in `dataFormat` ("Dec", "Hex" or "Hex0x", compared exactly) and
    // left out for any other format. An RX frame fills as many data cells as
    // it has data bytes, any other frame as many as its last answer brought;
    // the others stay empty. The checksum is the frame's own.
    static QStringList cells(const LIN_FRAME_t &frame, const QString &dataFormat);
};

#endif // LINFRAMELOGLINE_H
