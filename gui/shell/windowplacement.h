#ifndef WINDOWPLACEMENT_H
#define WINDOWPLACEMENT_H

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window opens from a stored place and size, on the screens there are
// now. A stored geometry may come from a larger display or from a monitor that
// has been unplugged since, or be edited by hand.
class WindowPlacement
{
public:
    // A stored size that is not valid, or zero or negative in either
    // direction, is taken as `defaultSize`, the size a first start opens at on
    // any screen. A size larger than the available area of the screen the
    // window opens on is limited to that area, but never below `defaultSize`.
    // A place whose top-left corner, and with it the title bar, lies on no
    // screen's available area moves onto the primary screen's, as far as the
    // window fits there. What fits is taken as it is.
    static QRect place(const QPoint &storedPos, const QSize &storedSize, const QSize &defaultSize);
};

#endif // WINDOWPLACEMENT_H
