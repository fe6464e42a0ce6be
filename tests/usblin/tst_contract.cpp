// The contract of ICommunication on the USB-LIN profile over an emulated adapter.
#include "testregistry.h"
#include "communicationcontract.h"
#include "isolatedsettings.h"
#include "profilefixture.h"

#include <QtTest>

namespace {

// Failing requests: the command frame, the header, and the read-back.
QStringList optionsFor(CommunicationContract::Failure failure)
{
    switch (failure) {
    case CommunicationContract::Failure::CommandWrite:
        return {"--err", "WRITE 55E9=4"};
    case CommunicationContract::Failure::HeaderWrite:
        return {"--err", "WRITE 5555=4"};
    case CommunicationContract::Failure::Read:
        return {"--err", "READ=4"};
    case CommunicationContract::Failure::None:
        break;
    }
    return {};
}

} // namespace

class ProfileContract : public CommunicationContract
{
    Q_OBJECT

protected:
    // The late bytes come before the second write: the header that follows
    // the break's zero byte.
    ICommunication &arrange(const Arrangement &arrangement) override
    {
        QStringList options = optionsFor(arrangement.failure);
        if (!arrangement.answer.isEmpty())
            options << "--respond" << "55=" + arrangement.answer.toHex();
        if (arrangement.lateBytes)
            options << "--late-bytes" << "00@2";
        fixture_ = std::make_unique<ProfileFixture>();
        if (!fixture_->start(options) || !fixture_->connectAdapter())
            qFatal("the emulated adapter did not come up");
        return fixture_->profile();
    }

private:
    IsolatedSettings settings_;
    std::unique_ptr<ProfileFixture> fixture_;
};

VOLTARIS_TEST_ENTRY("contract")
{
    QCoreApplication application(argc, argv);
    ProfileContract contract;
    return QTest::qExec(&contract, argc, argv);
}

#include "tst_contract.moc"
