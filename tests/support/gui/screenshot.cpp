/*
 * Grabs a widget, or takes a given image, and writes it as a PNG into the screenshot folder fixed
 * at build time; returns the path, or an empty string.
 */
#include "screenshot.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

QString saveScreenshot(QWidget *widget, const QString &name)
{
    return saveScreenshot(widget->grab().toImage(), name);
}

QString saveScreenshot(const QImage &image, const QString &name)
{
    const QString folder = QStringLiteral(VOLTARIS_SCREENSHOT_DIR);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return QString();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // QImage picks the PNG format from the suffix.
    return image.save(path) ? path : QString();
}
