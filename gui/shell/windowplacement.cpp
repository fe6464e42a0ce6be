#include "shell/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The screen whose available area holds `point`, or null.
QScreen *screenShowing(const QPoint &point)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (screen->availableGeometry().contains(point))
            return screen;
    }
    return nullptr;
}

// The window's left or top edge moved into [first, last], as far as its
// extent lets it; the start of the range wins when it is wider than the range.
int within(int edge, int extent, int first, int last)
{
    return qMax(first, qMin(edge, last + 1 - extent));
}

} // namespace

QRect WindowPlacement::place(const QPoint &storedPos, const QSize &storedSize, const QSize &defaultSize)
{
    // A damaged setting reads as an invalid or empty size; as the window's
    // extent it would push the window past the screen's edge below.
    const QSize wanted = storedSize.isEmpty() ? defaultSize : storedSize;
    QScreen *screen = screenShowing(storedPos);
    const bool onScreen = screen != nullptr;
    if (!onScreen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(storedPos, wanted);

    const QRect area = screen->availableGeometry();
    const QSize size = wanted.boundedTo(area.size().expandedTo(defaultSize));
    if (onScreen)
        return QRect(storedPos, size);
    const QPoint pos(within(storedPos.x(), size.width(), area.left(), area.right()),
                     within(storedPos.y(), size.height(), area.top(), area.bottom()));
    return QRect(pos, size);
}
