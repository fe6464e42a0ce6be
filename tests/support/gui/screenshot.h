#ifndef SCREENSHOT_H
#define SCREENSHOT_H

#include <QString>

class QWidget;

// Saves what `widget` shows as <build>/screenshots/<name>.png, for a person to
// look at; returns the file path, or an empty string when it could not be saved.
QString saveScreenshot(QWidget *widget, const QString &name);

#endif // SCREENSHOT_H
