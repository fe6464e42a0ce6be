#ifndef SERVICERECORDER_H
#define SERVICERECORDER_H

#include <QList>
#include <QStringList>

class ProfileServices;

// Takes the place of the profile's sleep and standard error: records each wait
// (milliseconds) and each diagnostic line instead.
class ServiceRecorder
{
public:
    void attach(ProfileServices &services);
    void clear();

    QList<unsigned> waits;
    QStringList lines;
};

#endif // SERVICERECORDER_H
