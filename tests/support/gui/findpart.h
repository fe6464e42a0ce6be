#ifndef FINDPART_H
#define FINDPART_H

#include <QObject>
#include <QString>

// The child of `parent` of type T named `name`; the test stops when there is
// none, since every step after it would stand on nothing.
template <typename T>
T *findPart(const QObject &parent, const QString &name)
{
    T *found = parent.findChild<T *>(name);
    if (!found)
        qFatal("no %s in %s", qPrintable(name), qPrintable(parent.objectName()));
    return found;
}

#endif // FINDPART_H
