// Choosing a communication profile, opening a channel and closing it again,
// with every failure the user or the console gets to see.

#include "testregistry.h"
#include "fakecommunication.h"
#include "logcapture.h"
#include "signalrecorder.h"
#include "testdevice.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Channel labels take the form "description - serial number", here for the channels at index 0 and
// 1.
const QString kLabelOne = QStringLiteral("Teskar Board - TB0001");
const QString kLabelTwo = QStringLiteral("Teskar Board - TB0002");
const QString kFailed = QStringLiteral("sig_PluginLoad_failed");
const QString kSendError = QStringLiteral("sendError");

// "longname|name|version" per profile.
std::vector<std::unique_ptr<FakeCommunication>> makeProfiles(const QStringList &entries)
{
    std::vector<std::unique_ptr<FakeCommunication>> profiles;
    for (const QString &entry : entries) {
        const QStringList parts = entry.split('|');
        profiles.push_back(std::make_unique<FakeCommunication>(
            parts.at(0).toStdString(), parts.at(1).toStdString(), parts.at(2).toStdString()));
    }
    return profiles;
}

QList<ICommunication *> pointers(const std::vector<std::unique_ptr<FakeCommunication>> &profiles)
{
    QList<ICommunication *> list;
    for (const auto &profile : profiles)
        list << profile.get();
    return list;
}

// "detail 0|description|serial" per channel, "~" for a detail the profile lacks;
// the channel's index is its position in the list.
void addChannels(FakeCommunication &profile, const QStringList &entries)
{
    // E.g. "0|Board|S1" gives details {0:"0", 1:"0", 2:"5", 5:"S1", 6:"Board"}; keys 1 and 2
    // always keep their defaults. The channel list shows the description part, even when it is
    // "~".
    for (int index = 0; index < entries.size(); ++index) {
        const QStringList parts = entries.at(index).split('|');
        std::map<int, std::string> details{{1, "0"}, {2, "5"}};
        const int keys[] = {0, 6, 5};
        for (int part = 0; part < 3; ++part) {
            if (parts.at(part) != QLatin1String("~"))
                details[keys[part]] = parts.at(part).toStdString();
        }
        profile.channels[index] = parts.at(1).toStdString();
        profile.details[index] = details;
    }
}

QStringList warnings(const LogCapture &log)
{
    QStringList result;
    for (const QString &line : log.lines()) {
        if (line.startsWith(QLatin1String("warning: ")))
            result << line.mid(9);
    }
    return result;
}

QStringList connectCalls(const FakeCommunication &profile)
{
    // Only the connect calls, e.g. "connect 0", so other recorded calls do not disturb the
    // comparison.
    return profile.calls.filter(QRegularExpression(QStringLiteral("^connect ")));
}

} // namespace

class TestBinding : public QObject
{
    Q_OBJECT

private slots:
    void profileChoice_data();
    void profileChoice();
    void noProfileLeavesTheListAsItWas();
    void handingProfilesInKeepsTheSelection();
    void channelChoice_data();
    void channelChoice();
    void secondOpenConnectsAgain();
    void unloadClosesOnlyAnOpenChannel();
};

// A name fits a profile by its label "longname - version" or by its name, and with a single
// profile anything fits. The expected labels show that the list is filled only up to and including
// the chosen profile.
void TestBinding::profileChoice_data()
{
    QTest::addColumn<QStringList>("profiles");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("selected");     // -1: the previous selection stays
    QTest::addColumn<QStringList>("labels");

    const QString ferro = QStringLiteral("USB-LIN Ferrocomm|Ferrocomm|1.1");
    const QString tamsel = QStringLiteral("Tamsel|TamselComm|2.0");
    const QString ferroLabel = QStringLiteral("USB-LIN Ferrocomm - 1.1");
    const QString tamselLabel = QStringLiteral("Tamsel - 2.0");

    QTest::newRow("the only profile, whatever the name")
        << QStringList{ferro} << "Other" << true << 0 << QStringList{ferroLabel};
    QTest::newRow("the only profile, no name")
        << QStringList{ferro} << "" << true << 0 << QStringList{ferroLabel};
    QTest::newRow("label of the second")
        << QStringList{ferro, tamsel} << tamselLabel << true << 1
        << QStringList{ferroLabel, tamselLabel};
    QTest::newRow("name of the first")
        << QStringList{ferro, tamsel} << "Ferrocomm" << true << 0 << QStringList{ferroLabel};
    QTest::newRow("name of the second")
        << QStringList{ferro, tamsel} << "TamselComm" << true << 1
        << QStringList{ferroLabel, tamselLabel};
    QTest::newRow("nothing fits")
        << QStringList{ferro, tamsel} << "Other" << false << -1
        << QStringList{ferroLabel, tamselLabel};
    QTest::newRow("no name with several profiles")
        << QStringList{ferro, tamsel} << "" << false << -1 << QStringList{ferroLabel, tamselLabel};
    QTest::newRow("names compare case-sensitively")
        << QStringList{ferro, tamsel} << "ferrocomm" << false << -1
        << QStringList{ferroLabel, tamselLabel};
    QTest::newRow("same name: the first wins")
        << QStringList{ferro, "USB-LIN Ferrocomm|Ferrocomm|1.2"} << "Ferrocomm" << true << 0
        << QStringList{ferroLabel};
    QTest::newRow("same name: the label tells them apart")
        << QStringList{ferro, "USB-LIN Ferrocomm|Ferrocomm|1.2"} << "USB-LIN Ferrocomm - 1.2"
        << true << 1 << QStringList{ferroLabel, "USB-LIN Ferrocomm - 1.2"};
}

void TestBinding::profileChoice()
{
    QFETCH(QStringList, profiles);
    QFETCH(QString, name);
    QFETCH(bool, result);
    QFETCH(int, selected);
    QFETCH(QStringList, labels);

    // The profiles outlive both loop passes, so the pointers handed in stay valid.
    const auto owned = makeProfiles(profiles);
    FakeCommunication previous("Previous", "Previous", "0.1");
    // Each form of the call runs on a fresh device, and the selection starts at `previous` so that
    // failed calls can be seen to leave it alone.
    for (bool listForm : {true, false}) {
        TestDevice plugin;
        IDevice &device = plugin;
        SignalRecorder recorder(&plugin);
        device.set_communication_profiles(pointers(owned));
        device.communication_profile = &previous;
        QStringList list;
        QCOMPARE(listForm ? device.get_communication_profiles(&list, name)
                          : device.get_communication_profiles(name), result);
        if (listForm)
            QCOMPARE(list, labels);
        QCOMPARE(device.communication_profile,
                 selected < 0 ? &previous : static_cast<ICommunication *>(owned.at(selected).get()));
        // Choosing a profile emits no signal, whether it succeeds or fails.
        QVERIFY(recorder.names.isEmpty());
    }
}

void TestBinding::noProfileLeavesTheListAsItWas()
{
    TestDevice plugin;
    IDevice &device = plugin;
    SignalRecorder recorder(&plugin);
    QStringList list{"kept"};
    // With no profiles handed in, the caller's list is neither cleared nor extended.
    QVERIFY(!device.get_communication_profiles(&list, "Ferrocomm"));
    QCOMPARE(list, QStringList{"kept"});
    QCOMPARE(device.communication_profile, nullptr);
    QVERIFY(recorder.names.isEmpty());
}

void TestBinding::handingProfilesInKeepsTheSelection()
{
    FakeCommunication first("First", "First", "1");
    FakeCommunication second("Second", "Second", "1");
    TestDevice plugin;
    IDevice &device = plugin;
    device.set_communication_profiles({&first});
    QVERIFY(device.get_communication_profiles(QString()));
    // Handing in a new list keeps the selected profile pointer, even though its position in the
    // list changes.
    device.set_communication_profiles({&second, &first});
    QCOMPARE(device.communication_profiles, (QList<ICommunication *>{&second, &first}));
    QCOMPARE(device.communication_profile, &first);
}

void TestBinding::channelChoice_data()
{
    QTest::addColumn<bool>("hasProfile");
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<int>("connectError");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("result");
    // The labels column also tells the three outcomes apart: appended after "stale", left as it
    // was (no usable channel), or cleared (no profile, or connect failed).
    QTest::addColumn<QStringList>("labels");     // the caller's list held "stale" before
    QTest::addColumn<QStringList>("connects");
    QTest::addColumn<QStringList>("signalNames");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("warningLines");

    const QString one = QStringLiteral("0|Teskar Board|TB0001");
    const QString two = QStringLiteral("1|Teskar Board|TB0002");
    const QStringList failed{kSendError, kFailed};
    const QString noChannel = QStringLiteral(
        "Could not find any communication channels!\nHave you connected any device?");
    const QString skipped = QStringLiteral("Communication channel 0 skipped: its details are incomplete.");

    QTest::newRow("no profile selected")
        << false << QStringList{one} << 0 << "" << false << QStringList{} << QStringList{}
        << failed << QStringList{"Could not load communication profile!"}
        << QStringList{"Could not load communication profile!"};
    QTest::newRow("no channel")
        << true << QStringList{} << 0 << "" << false << QStringList{"stale"} << QStringList{}
        << failed << QStringList{noChannel} << QStringList{};
    QTest::newRow("one adapter, no name: opened")
        << true << QStringList{one} << 0 << "" << true << QStringList{"stale", kLabelOne}
        << QStringList{"connect 0"} << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("one adapter, its label")
        << true << QStringList{one} << 0 << kLabelOne << true << QStringList{"stale", kLabelOne}
        << QStringList{"connect 0"} << QStringList{} << QStringList{} << QStringList{};
    // A name that fits no channel lists the channels without opening any of them and emits
    // nothing.
    QTest::newRow("one adapter, another name: listed, not opened")
        << true << QStringList{one} << 0 << "TB9999" << false << QStringList{"stale", kLabelOne}
        << QStringList{} << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("two adapters, no name: the user chooses")
        << true << QStringList{one, two} << 0 << "" << false
        << QStringList{"stale", kLabelOne, kLabelTwo} << QStringList{} << QStringList{}
        << QStringList{} << QStringList{};
    QTest::newRow("two adapters, serial number of the second")
        << true << QStringList{one, two} << 0 << "TB0002" << true
        << QStringList{"stale", kLabelOne, kLabelTwo} << QStringList{"connect 1"} << QStringList{}
        << QStringList{} << QStringList{};
    QTest::newRow("two adapters, label of the first")
        << true << QStringList{one, two} << 0 << kLabelOne << true
        << QStringList{"stale", kLabelOne} << QStringList{"connect 0"} << QStringList{}
        << QStringList{} << QStringList{};
    QTest::newRow("index after white space, up to the first non-digit")
        << true << QStringList{" 12abc|Teskar Board|TB0001"} << 0 << "" << true
        << QStringList{"stale", kLabelOne} << QStringList{"connect 12"} << QStringList{}
        << QStringList{} << QStringList{};
    QTest::newRow("adapter not supported")
        << true << QStringList{one} << int(ICommunication::UnsupportedAdapterStatus) << "" << false
        << QStringList{}
        << QStringList{"connect 0"} << failed
        << QStringList{"Error opening communication channel!\nChip not supported."}
        << QStringList{"Failed opening communication channel. Chip not supported."};
    QTest::newRow("driver error")
        << true << QStringList{one} << 4 << "" << false << QStringList{}
        << QStringList{"connect 0"} << failed
        << QStringList{"Error opening communication channel!\nError code: 4"}
        << QStringList{"Error opening communication channel! Error code: 4"};
    QTest::newRow("negative driver error")
        << true << QStringList{one} << -3 << "" << false << QStringList{}
        << QStringList{"connect 0"} << failed
        << QStringList{"Error opening communication channel!\nError code: -3"}
        << QStringList{"Error opening communication channel! Error code: -3"};
    QTest::newRow("incomplete channel is skipped")
        << true << QStringList{"0|Teskar Board|~", two} << 0 << "TB0002" << true
        << QStringList{"stale", kLabelTwo} << QStringList{"connect 1"} << QStringList{}
        << QStringList{} << QStringList{skipped};
    QTest::newRow("only channel lacks its description")
        << true << QStringList{"0|~|TB0001"} << 0 << "" << false << QStringList{"stale"}
        << QStringList{} << failed << QStringList{noChannel} << QStringList{skipped};
    QTest::newRow("only channel's index is not a number")
        << true << QStringList{"x1|Teskar Board|TB0001"} << 0 << "" << false
        << QStringList{"stale"} << QStringList{} << failed << QStringList{noChannel}
        << QStringList{skipped};
    QTest::newRow("only channel without details")
        << true << QStringList{"~|~|~"} << 0 << "" << false << QStringList{"stale"}
        << QStringList{} << failed << QStringList{noChannel} << QStringList{skipped};
    QTest::newRow("an empty serial number never matches an empty name")
        << true << QStringList{"0|Teskar Board|"} << 0 << "" << false
        << QStringList{"stale", "Teskar Board - "} << QStringList{} << QStringList{}
        << QStringList{} << QStringList{};
    QTest::newRow("empty serial numbers, no name")
        << true << QStringList{"0|Teskar Board|", "1|Teskar Board|"} << 0 << "" << false
        << QStringList{"stale", "Teskar Board - ", "Teskar Board - "} << QStringList{}
        << QStringList{} << QStringList{} << QStringList{};
}

void TestBinding::channelChoice()
{
    QFETCH(bool, hasProfile);
    QFETCH(QStringList, channels);
    QFETCH(int, connectError);
    QFETCH(QString, name);
    QFETCH(bool, result);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, connects);
    QFETCH(QStringList, signalNames);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, warningLines);

    FakeCommunication profile("USB-LIN Ferrocomm", "Ferrocomm", "1.1");
    addChannels(profile, channels);
    profile.connectError = connectError;
    TestDevice plugin;
    IDevice &device = plugin;
    device.set_communication_profiles({&profile});
    // Without this call no profile is selected, which the first row of the table exercises.
    if (hasProfile)
        QVERIFY(device.get_communication_profiles(QString()));
    // Recorder, list and log are all set up after the profile choice, so they only see the channel
    // call.
    SignalRecorder recorder(&plugin);
    QStringList list{"stale"};
    LogCapture log;

    QCOMPARE(device.load_communication_channel(&list, name), result);
    QCOMPARE(list, labels);
    QCOMPARE(connectCalls(profile), connects);
    QCOMPARE(recorder.names, signalNames);
    QCOMPARE(recorder.errors, errors);
    QCOMPARE(warnings(log), warningLines);
}

void TestBinding::secondOpenConnectsAgain()
{
    FakeCommunication profile("USB-LIN Ferrocomm", "Ferrocomm", "1.1");
    profile.addChannel(0, "Teskar Board", "TB0001");
    TestDevice plugin;
    IDevice &device = plugin;
    device.set_communication_profiles({&profile});
    QVERIFY(device.get_communication_profiles(QString()));
    QVERIFY(device.load_communication_channel(QString()));
    // Opening a second time issues connect again for the same channel.
    QVERIFY(device.load_communication_channel(QStringLiteral("TB0001")));
    QCOMPARE(connectCalls(profile), (QStringList{"connect 0", "connect 0"}));
}

void TestBinding::unloadClosesOnlyAnOpenChannel()
{
    TestDevice plugin;
    IDevice &device = plugin;
    device.unload();   // no profile selected: nothing to close

    FakeCommunication profile("USB-LIN Ferrocomm", "Ferrocomm", "1.1");
    profile.addChannel(0, "Teskar Board", "TB0001");
    device.set_communication_profiles({&profile});
    QVERIFY(device.get_communication_profiles(QString()));
    device.unload();
    // A selected profile without an opened channel gets no unload or disconnect calls.
    QVERIFY(profile.calls.isEmpty());

    QVERIFY(device.load_communication_channel(QString()));
    // Clears the calls of the open, so only the calls made by unload are compared.
    profile.calls.clear();
    device.unload();
    QCOMPARE(profile.calls, (QStringList{"unload", "disconnect"}));
    // Closing an opened channel unloads before it disconnects, and the profile's loaded flag ends
    // up cleared.
    QVERIFY(!profile.loaded);
}

VOLTARIS_TEST_GUILESS_MAIN("binding", TestBinding)
#include "tst_binding.moc"
