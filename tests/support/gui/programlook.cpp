#include "programlook.h"

#include "host/applicationidentity.h"

#include <QApplication>
#include <QFont>

void applyProgramLook()
{
    applyApplicationIdentity();
    // The offscreen platform has no theme and falls back to a 12-point font;
    // X11 without a desktop theme uses this one, as the program would.
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
}
