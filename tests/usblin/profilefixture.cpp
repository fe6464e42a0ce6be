/*
 * start() must come before connectAdapter() and before any use of profile(). It launches the
 * emulator, points the adapter layer at it, builds the profile and hooks the recorder into the
 * profile's services. connectAdapter() then sets the recorder and trace mark to zero, so tests see
 * only what comes afterwards.
 */
#include "profilefixture.h"

bool ProfileFixture::start(const QStringList &emulatorOptions)
{
    if (!emulator_.start(emulatorOptions))
        return false;
    emulator_.useAsAdapter();
    profile_ = std::make_unique<Ferrocommunication>();
    recorder_.attach(profile_->services());
    return true;
}

bool ProfileFixture::connectAdapter()
{
    long err = -1;
    // Success needs both a true return and err set to 0; err starts at -1, so an unchanged err
    // counts as failure.
    const bool connected = profile_->connect(0, err) && err == 0;
    recorder_.clear();
    mark_ = emulator_.mark();
    return connected;
}
