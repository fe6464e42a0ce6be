#ifndef T_ROW_COLOURS_H
#define T_ROW_COLOURS_H

#include <QBrush>

// The backgrounds of a checked register row of the EEPROM page in one state.
// An empty brush (Qt::NoBrush) leaves the view's own alternating background.
struct t_row_colours {
    QBrush row_brush;         // both columns of the register row
    QBrush even_child_brush;  // both columns of its field rows 0, 2, 4, ...
    QBrush odd_child_brush;   // both columns of its field rows 1, 3, 5, ...
};

#endif // T_ROW_COLOURS_H
