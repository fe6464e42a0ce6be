#ifndef TEMPORARYHOME_H
#define TEMPORARYHOME_H

#include <QString>
#include <QTemporaryDir>

// A home of the test's own for as long as the object lives: HOME, the XDG
// configuration folder and the settings store point into a temporary folder,
// so the documents folder, settings and files the code under test finds are
// the test's. Create it after the application object.
class TemporaryHome
{
public:
    TemporaryHome();

    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

#endif // TEMPORARYHOME_H
