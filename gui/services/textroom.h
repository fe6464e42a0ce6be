#ifndef TEXTROOM_H
#define TEXTROOM_H

class QPushButton;
class QTableView;
class QToolBox;

// The sizes the forms fix were chosen for narrower fonts than a Linux
// desktop's (DejaVu Sans). Where a widget's text needs more room than its form
// gives it, these give it that room: the form's size becomes the least the
// widget gets. With fonts that fit, nothing changes.
namespace TextRoom {

// A button whose form caps its size (the EEPROM page's 70 x 30 buttons) is at
// least as large as every line of its text inside its frame.
void growToText(QPushButton &button);

// A table whose columns have been sized to their contents is at least as wide
// as those columns with its row header and frame, so that a stretched last
// column is not cut short.
void widenToColumns(QTableView &table);

// Every page of the box shows whole, without scrolling: a page with a layout
// at its minimum size, a page without one with all its children where the
// form placed them. The box and its window grow past the heights their forms
// cap them at where the pages need it.
void fitPages(QToolBox &box);

} // namespace TextRoom

#endif // TEXTROOM_H
