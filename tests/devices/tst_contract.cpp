// The contract of ICommunication on the test doubles of a communication
// profile: the scripted chip of the protocol tests and the fake profile of
// the plug-in tests.
#include "testregistry.h"
#include "communicationcontract.h"
#include "fakecommunication.h"
#include "scriptedprofile.h"

#include <QtTest>

#include <memory>

namespace {

using Failure = CommunicationContract::Failure;

} // namespace

// Runs the shared contract against the scripted chip; each arrange builds a new ScriptedProfile
// that stays owned by this object, so the returned reference lives until the next arrange or
// destruction.
class ScriptedProfileContract : public CommunicationContract
{
    Q_OBJECT

protected:
    ICommunication &arrange(const Arrangement &arrangement) override
    {
        profile_ = std::make_unique<ScriptedProfile>();
        // A command-write failure is scripted as a failed fourth send, with status 4.
        if (arrangement.failure == Failure::CommandWrite)
            profile_->failNextSends({4});
        FrameProfileDouble::Arrival arrival;
        arrival.bytes = arrangement.answer;
        // Without late bytes the answer arrives as the adapter's own echo; with them it does not.
        arrival.ownEcho = !arrangement.lateBytes;
        // A header-write failure and a read failure both end in the same adapter status 4 on the
        // arrival.
        if (arrangement.failure == Failure::HeaderWrite || arrangement.failure == Failure::Read)
            arrival.adapterStatus = 4;
        profile_->arrive(arrival);
        return *profile_;
    }

private:
    std::unique_ptr<ScriptedProfile> profile_;
};

class FakeCommunicationContract : public CommunicationContract
{
    Q_OBJECT

protected:
    ICommunication &arrange(const Arrangement &arrangement) override
    {
        // The fake is rebuilt for each arrangement, so no error or answer carries over from the
        // previous test case.
        profile_ = std::make_unique<FakeCommunication>("USB-LIN Ferrocomm", "Ferrocomm", "1.1");
        profile_->answerBytes = arrangement.answer;
        // Late bytes map onto a foreign echo in front of the answer.
        profile_->foreignEcho = arrangement.lateBytes;
        if (arrangement.failure == Failure::CommandWrite)
            profile_->sendError = 4;
        if (arrangement.failure == Failure::HeaderWrite || arrangement.failure == Failure::Read)
            profile_->receiveError = 4;
        return *profile_;
    }

private:
    std::unique_ptr<FakeCommunication> profile_;
};

VOLTARIS_TEST_ENTRY("contract")
{
    QCoreApplication application(argc, argv);
    ScriptedProfileContract scripted;
    FakeCommunicationContract fake;
    // qExec returns the number of failed test functions, so the exit code is the total of failures
    // over both doubles; the second suite runs even when the first fails.
    const int scriptedFailures = QTest::qExec(&scripted, argc, argv);
    return scriptedFailures + QTest::qExec(&fake, argc, argv);
}

#include "tst_contract.moc"
