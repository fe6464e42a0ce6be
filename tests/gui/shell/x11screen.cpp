/*
 * Gives tests a user's view of the X display named by $DISPLAY through Xlib: it finds a viewable
 * top-level window by its title, reads its place, grabs the whole screen as an image, and sends
 * the window focus, key presses and a close request. One Xlib connection is opened in the
 * constructor and used by every call, so isOpen must be checked first. Each method that sends
 * something flushes the connection itself, so the X server gets the request before the test goes
 * on to wait.
 */
#include "x11screen.h"

// Xlib's macros (None, Bool, Status, ...) clash with Qt's names: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// With a null name Xlib opens $DISPLAY. The pointer stays null when that fails, and isOpen reports
// it.
X11Screen::X11Screen()
    : display_(XOpenDisplay(nullptr))
{
}

X11Screen::~X11Screen()
{
    if (display_)
        XCloseDisplay(display_);
}

// Reads the EWMH title property as UTF-8, up to 1024 32-bit units. It returns an empty string when
// the window has no such property.
QString X11Screen::title(unsigned long window) const
{
    const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display_, window, name, 0, 1024, False, utf8, &type, &format, &count, &remaining, &data)
            != Success
        || !data)
        return QString();
    // UTF8_STRING has 8-bit format, so count is a byte count. The buffer Xlib returns must be
    // freed with XFree.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<int>(count));
    XFree(data);
    return text;
}

// Only direct children of the root are searched, and the first mapped, viewable one whose title
// matches wins.
unsigned long X11Screen::findWindow(const QString &wanted) const
{
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return 0;
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable
            && title(children[i]) == wanted)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

QRect X11Screen::geometry(unsigned long window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes))
        return QRect();
    int x = 0;
    int y = 0;
    Window child = 0;
    // Translating the origin (0, 0) to root coordinates gives the window's position on the screen.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

QImage X11Screen::grab() const
{
    const int screen = DefaultScreen(display_);
    const int width = DisplayWidth(display_, screen);
    const int height = DisplayHeight(display_, screen);
    XImage *image = XGetImage(display_, DefaultRootWindow(display_), 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return QImage();
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xff000000u | static_cast<QRgb>(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return picture;
}

bool X11Screen::requestClose(unsigned long window) const
{
    // This is the ICCCM close request, the message a window manager sends: data.l[0] names
    // WM_DELETE_WINDOW.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display_, window, False, NoEventMask, &event) != 0;
    XFlush(display_);
    return sent;
}

bool X11Screen::focus(unsigned long window) const
{
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XFlush(display_);
    // No outcome from XSetInputFocus is checked, so this always reports true.
    return true;
}

// Synthetic key events carry their own modifier state: the program sees Alt
// held down with the key without a press of Alt itself.
bool X11Screen::pressKey(unsigned long window, const char *key, bool alt) const
{
    const KeySym symbol = XStringToKeysym(key);
    // Keycode 0 stands for both an unknown key name and a key with no place in the keyboard map,
    // and both fail.
    const unsigned int keycode = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
    if (keycode == 0)
        return false;
    const unsigned int modifiers = alt ? Mod1Mask : 0;
    // The release is sent only if the press was sent.
    const bool sent = sendKey(window, KeyPress, keycode, modifiers) && sendKey(window, KeyRelease, keycode, modifiers);
    XFlush(display_);
    return sent;
}

bool X11Screen::sendKey(unsigned long window, int type, unsigned int keycode, unsigned int modifiers) const
{
    XEvent event{};
    event.xkey.type = type;
    event.xkey.display = display_;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display_);
    event.xkey.subwindow = 0;
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.keycode = keycode;
    event.xkey.state = modifiers;
    const long mask = type == KeyPress ? KeyPressMask : KeyReleaseMask;
    return XSendEvent(display_, window, True, mask, &event) != 0;
}
