#ifndef SCREENSHOT_H
#define SCREENSHOT_H

#include <QString>

class QImage;
class QWidget;

// Saves what `widget` shows as <build>/screenshots/<name>.png, for a person to
// look at; returns the file path, or an empty string when it could not be saved.
QString saveScreenshot(QWidget *widget, const QString &name);
// The same for a picture taken otherwise, e.g. of a whole screen.
QString saveScreenshot(const QImage &image, const QString &name);

#endif // SCREENSHOT_H
