#ifndef ISOLATEDSETTINGS_H
#define ISOLATEDSETTINGS_H

#include <QTemporaryDir>

// Points the settings store into a temporary folder for as long as the object
// lives, so that tests never see a user's settings. Create it after the
// application object.
class IsolatedSettings
{
public:
    IsolatedSettings();
    // Removes every key.
    void clear() const;

private:
    QTemporaryDir folder_;
};

#endif // ISOLATEDSETTINGS_H
