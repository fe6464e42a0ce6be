#ifndef ISOLATEDSETTINGS_H
#define ISOLATEDSETTINGS_H

#include <QTemporaryDir>

// Points the settings store into a temporary folder for as long as the object
// lives, so that tests never see a user's settings. Create it after the
// application object.
class IsolatedSettings
{
public:
    // Keeps the organisation and application names the program set, for tests
    // whose titles and texts show them.
    struct KeepIdentity {};

    // Names the tests' own organisation and application.
    IsolatedSettings();
    explicit IsolatedSettings(KeepIdentity);
    // Removes every key.
    void clear() const;

private:
    QTemporaryDir folder_;
};

#endif // ISOLATEDSETTINGS_H
