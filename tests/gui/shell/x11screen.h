#ifndef X11SCREEN_H
#define X11SCREEN_H

#include <QImage>
#include <QRect>
#include <QString>

struct _XDisplay;

// The X display a test runs under ($DISPLAY), seen as a user sees it: the
// top-level windows by title, the whole screen as a picture, and the close
// request a window manager sends when the user closes a window.
class X11Screen
{
public:
    X11Screen();
    ~X11Screen();
    X11Screen(const X11Screen &) = delete;
    X11Screen &operator=(const X11Screen &) = delete;

    bool isOpen() const { return display_ != nullptr; }
    // The viewable top-level window with this title; 0 when there is none.
    unsigned long findWindow(const QString &title) const;
    // Where the window is on the screen.
    QRect geometry(unsigned long window) const;
    QImage grab() const;
    // Sends WM_DELETE_WINDOW: the program decides what closing means.
    bool requestClose(unsigned long window) const;
    // Gives the window the keyboard focus, as a click into it would.
    bool focus(unsigned long window) const;
    // The key named `key` (an X key name such as "Tab" or "r") pressed and
    // released in the window, with Alt held down when `alt` is set.
    bool pressKey(unsigned long window, const char *key, bool alt = false) const;

private:
    QString title(unsigned long window) const;
    bool sendKey(unsigned long window, int type, unsigned int keycode, unsigned int modifiers) const;

    _XDisplay *display_;
};

#endif // X11SCREEN_H
