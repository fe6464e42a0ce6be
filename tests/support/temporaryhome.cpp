/*
 * Points HOME, XDG_CONFIG_HOME and the user-scope native QSettings path into one temporary folder,
 * and stops the test with qFatal when that folder cannot be made.
 */
#include "temporaryhome.h"

#include <QSettings>

TemporaryHome::TemporaryHome()
{
    if (!folder_.isValid())
        qFatal("no temporary home");
    qputenv("HOME", path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (path() + QStringLiteral("/config")).toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path() + QStringLiteral("/settings"));
}
