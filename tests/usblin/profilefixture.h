#ifndef PROFILEFIXTURE_H
#define PROFILEFIXTURE_H

#include "emulatorprocess.h"
#include "ferrocommunication.h"
#include "servicerecorder.h"

#include <memory>

// A profile object whose only adapter is a fresh emulator, with its waits and
// diagnostic lines recorded.
class ProfileFixture
{
public:
    bool start(const QStringList &emulatorOptions = {});
    // connect() to the adapter, then forget its lines and trace.
    bool connectAdapter();

    Ferrocommunication &profile() { return *profile_; }
    EmulatorProcess &emulator() { return emulator_; }
    ServiceRecorder &recorder() { return recorder_; }
    // Requests since the last connectAdapter().
    QStringList requests() const { return emulator_.requests(mark_); }
    QStringList events() const { return emulator_.events(mark_); }

private:
    EmulatorProcess emulator_;
    std::unique_ptr<Ferrocommunication> profile_;
    ServiceRecorder recorder_;
    int mark_ = 0;
};

#endif // PROFILEFIXTURE_H
