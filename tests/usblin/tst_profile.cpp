// The profile object: metadata, channels, connect with its acceptance checks and
// stored break waits, unload and disconnect, on emulated adapters.
#include "testregistry.h"
#include "emulatorprocess.h"
#include "interfaces/settings_keys.h"
#include "isolatedsettings.h"
#include "profilefixture.h"

#include <QSettings>
#include <QtTest>

namespace Keys = SettingsKeys::Communication;

namespace {

// Expected log lines, compared line by line against what the recorder collected.
const QString initiating = QStringLiteral("Initiating Tamsel Communication");
const QString refused = QStringLiteral("<connect> Applied communication channel does not fulfill requirements.");
const QString noDetails = QStringLiteral("<connect> Could not retrieve chip details. Further processes will be canceled.");

// The number in the line is the channel index given to connect; the row for a missing adapter
// shows it as 1.
QString openLine(int index)
{
    return QStringLiteral("UART: Open UART communication channel on location id %1").arg(index);
}

QString detailsLine(const QString &values)
{
    return QStringLiteral("<connect> Communication channel details - ") + values;
}

// Reads back what connect stored for one timing prefix at 19200 bit/s, under the communication
// group.
QVariant storedTiming(const QString &prefix)
{
    return QSettings().value(Keys::group + QLatin1Char('/') + Keys::timingKey(prefix, 19200));
}

} // namespace

class FerrocommunicationTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void metadataIsReadFromTheOwnPluginFile();
    void metadataMissingLeavesEmptyTexts();
    void metacastAnswers();
    void channelList();
    void channelListSkipsUnreachableSockets();
    void channelListReportsDriverFailure();
    void channelDetails();
    void channelDetailsOfUnknownIndex();
    void connectChecks_data();
    void connectChecks();
    void failedConnectKeepsLoadedAndClosesHeldHandle();
    void connectStoresClampedBreakWaits_data();
    void connectStoresClampedBreakWaits();
    void unloadKeepsTheAdapterOpen();
    void disconnect_data();
    void disconnect();
    void disconnectWithoutHandleTouchesNothing();
    void byteVectorExchangeIsRefused();

private:
    IsolatedSettings settings_;
};

void FerrocommunicationTest::init()
{
    // Stored break waits from one test or data row would otherwise be read by the next one.
    settings_.clear();
}

void FerrocommunicationTest::metadataIsReadFromTheOwnPluginFile()
{
    // The metadata is read while the object is constructed, so the plug-in folder only needs to be
    // on the library paths for that one line.
    QCoreApplication::addLibraryPath(QStringLiteral(VOLTARIS_PLUGIN_DIR));
    const Ferrocommunication profile;
    QCoreApplication::removeLibraryPath(QStringLiteral(VOLTARIS_PLUGIN_DIR));
    QCOMPARE(profile.name, std::string("USB-LIN-C"));
    QCOMPARE(profile.longname, std::string("USB-LIN Communication"));
    QCOMPARE(profile.version, std::string("1.1"));
    QCOMPARE(profile.description, std::string("USB-LIN Communication for Teskar Board"));
    QVERIFY(!profile.loaded);
}

void FerrocommunicationTest::metadataMissingLeavesEmptyTexts()
{
    // Here the plug-in folder is not on the library paths, so the profile finds no file to read
    // its texts from.
    const Ferrocommunication profile;
    QCOMPARE(profile.name, std::string());
    QCOMPARE(profile.longname, std::string());
    QCOMPARE(profile.version, std::string());
    QCOMPARE(profile.description, std::string());
}

void FerrocommunicationTest::metacastAnswers()
{
    Ferrocommunication profile;
    ICommunication *interface = &profile;
    // qt_metacast must return the address of the matching base.
    QCOMPARE(profile.qt_metacast("Ferrocommunication"), static_cast<void *>(&profile));
    QCOMPARE(profile.qt_metacast("ICommunication"), static_cast<void *>(interface));
    QCOMPARE(profile.qt_metacast(ICommunication_iid), static_cast<void *>(interface));
    // The ICommunication part sits at a different address from the object, so qt_metacast has to
    // adjust the pointer and cannot just return this.
    QVERIFY(static_cast<void *>(interface) != static_cast<void *>(&profile));
    QCOMPARE(profile.qt_metacast("QObject"), static_cast<void *>(static_cast<QObject *>(&profile)));
    // Unknown class names and a null name both give a null pointer.
    QCOMPARE(profile.qt_metacast("IDevice"), nullptr);
    QCOMPARE(profile.qt_metacast(nullptr), nullptr);
}

void FerrocommunicationTest::channelList()
{
    EmulatorProcess first;
    EmulatorProcess second;
    QVERIFY(first.start());
    QVERIFY(second.start({ "--description", "Second board" }));
    // The variable lists emulator sockets separated by ':'. Each one becomes a channel whose index
    // is its position and whose text is the adapter's description.
    qputenv("VOLTARIS_ADAPTER_EMULATOR", (first.socketPath() + ':' + second.socketPath()).toLocal8Bit());
    Ferrocommunication profile;
    long err = -1;
    const std::map<int, std::string> expected { { 0, "Teskar Board" }, { 1, "Second board" } };
    QCOMPARE(profile.getChannelList(err), expected);
    QCOMPARE(err, 0L);
}

void FerrocommunicationTest::channelListSkipsUnreachableSockets()
{
    EmulatorProcess emulator;
    QVERIFY(emulator.start());
    // The first socket has no emulator behind it. It is left out, but it still takes index 0, so
    // the reachable adapter appears as channel 1.
    qputenv("VOLTARIS_ADAPTER_EMULATOR", (emulator.folder() + "/nobody.sock:" + emulator.socketPath()).toLocal8Bit());
    Ferrocommunication profile;
    long err = -1;
    QCOMPARE(profile.getChannelList(err), (std::map<int, std::string> { { 1, "Teskar Board" } }));
    QCOMPARE(err, 0L);

    qputenv("VOLTARIS_ADAPTER_EMULATOR", (emulator.folder() + "/nobody.sock").toLocal8Bit());
    Ferrocommunication nobody;
    // A list with no reachable socket gives an empty map and still no error.
    QVERIFY(nobody.getChannelList(err).empty());
    QCOMPARE(err, 0L);
}

void FerrocommunicationTest::channelListReportsDriverFailure()
{
    ProfileFixture fixture;
    // The device-information request fails with driver status 4. Both listing calls return that
    // status in err and log nothing.
    QVERIFY(fixture.start({ "--err", "INFO=4" }));
    long err = -1;
    QVERIFY(fixture.profile().getChannelList(err).empty());
    QCOMPARE(err, 4L);
    QVERIFY(fixture.profile().getChannelDetails(0, err).empty());
    QCOMPARE(err, 4L);
    QVERIFY(fixture.recorder().lines.isEmpty());
}

void FerrocommunicationTest::channelDetails()
{
    ProfileFixture fixture;
    // Expected details: type 5, usb id 04036015 hexadecimal as decimal 67330069, location 4660,
    // then serial and description. Every value is in decimal text.
    QVERIFY(fixture.start({ "--location", "4660", "--serial", "A1B2C3", "--usb-id", "04036015" }));
    long err = -1;
    const std::map<int, std::string> expected {
        { 0, "0" }, { 1, "0" }, { 2, "5" }, { 3, "67330069" }, { 4, "4660" }, { 5, "A1B2C3" }, { 6, "Teskar Board" },
    };
    QCOMPARE(fixture.profile().getChannelDetails(0, err), expected);
    QCOMPARE(err, 0L);
    QVERIFY(fixture.recorder().lines.isEmpty());
}

void FerrocommunicationTest::channelDetailsOfUnknownIndex()
{
    ProfileFixture fixture;
    QVERIFY(fixture.start());
    long err = -1;
    // Only index 0 exists, so index 3 gives an empty map and status 2.
    QVERIFY(fixture.profile().getChannelDetails(3, err).empty());
    QCOMPARE(err, 2L);
}

// Each row gives the emulator options, the channel to connect, the expected result and err, the
// log lines and the requests the emulator received.
void FerrocommunicationTest::connectChecks_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<long>("err");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("requests");

    const QStringList opened { "OPEN", "BAUD 19200", "INFO", "EEPROM" };
    QTest::newRow("Teskar Board") << QStringList() << 0 << true << 0L
                                  << QStringList { initiating, openLine(0), detailsLine("ChipType: 5 | Vendor ID: 0x403 | Product ID: 0x6001") } << opened;
    // Acceptance looks only at the chip type and the ids read from the EEPROM. A different USB
    // descriptor id still connects.
    QTest::newRow("descriptor id not checked") << QStringList { "--usb-id", "12345678" } << 0 << true << 0L
                                               << QStringList { initiating, openLine(0), detailsLine("ChipType: 5 | Vendor ID: 0x403 | Product ID: 0x6001") }
                                               << opened;
    // Every refusal after opening reports 17, logs the refusal and closes the adapter.
    QTest::newRow("other product") << QStringList { "--eeprom-id", "0403:6015" } << 0 << false << 17L
                                   << QStringList { initiating, openLine(0), detailsLine("ChipType: 5 | Vendor ID: 0x403 | Product ID: 0x6015"), refused }
                                   << opened + QStringList { "CLOSE" };
    QTest::newRow("other vendor") << QStringList { "--eeprom-id", "1D6B:6001" } << 0 << false << 17L
                                  << QStringList { initiating, openLine(0), detailsLine("ChipType: 5 | Vendor ID: 0x1D6B | Product ID: 0x6001"), refused }
                                  << opened + QStringList { "CLOSE" };
    QTest::newRow("other chip type") << QStringList { "--ftdi-type", "8" } << 0 << false << 17L
                                     << QStringList { initiating, openLine(0), detailsLine("ChipType: 8 | Vendor ID: 0x403 | Product ID: 0x6001"), refused }
                                     << opened + QStringList { "CLOSE" };
    QTest::newRow("EEPROM unreadable") << QStringList { "--err", "EEPROM=11" } << 0 << false << 17L
                                       << QStringList { initiating, openLine(0), "<CUART> receives status from FT_EE_Read: 11",
                                                        noDetails }
                                       << opened + QStringList { "CLOSE" };
    // A failed device-information read stops before the EEPROM read, so EEPROM is missing from the
    // requests.
    QTest::newRow("device information unreadable")
        << QStringList { "--err", "INFO=4" } << 0 << false << 17L
        << QStringList { initiating, openLine(0), "<CUART> receives status from FT_GetDeviceInfo: 4", noDetails }
        << QStringList { "OPEN", "BAUD 19200", "INFO", "CLOSE" };
    // When opening fails, err carries the driver status itself, and no CLOSE follows because
    // nothing was opened.
    QTest::newRow("open fails") << QStringList { "--err", "OPEN=3" } << 0 << false << 3L
                                << QStringList { initiating, openLine(0), "CUART::open receives status from FT_Open: 3",
                                                 "CUART::open Due to critical issues, loc will be reported: 0" }
                                << QStringList { "OPEN" };
    // Channel 1 has no emulator behind it, so the open fails with status 2 before any request
    // reaches the adapter.
    QTest::newRow("no adapter at the index") << QStringList() << 1 << false << 2L
                                             << QStringList { initiating, openLine(1), "CUART::open receives status from FT_Open: 2",
                                                              "CUART::open Due to critical issues, loc will be reported: 1" }
                                             << QStringList();
    // A refused baud rate reports the driver's status 7 and closes the adapter that was already
    // open.
    QTest::newRow("19200 bit/s refused") << QStringList { "--err", "BAUD 19200=7" } << 0 << false << 7L
                                         << QStringList { initiating, openLine(0), "CUART::open receives status from FT_SetBaudRate: 7" }
                                         << QStringList { "OPEN", "BAUD 19200", "CLOSE" };
}

void FerrocommunicationTest::connectChecks()
{
    QFETCH(QStringList, options);
    QFETCH(int, channel);
    QFETCH(bool, connected);
    ProfileFixture fixture;
    QVERIFY(fixture.start(options));

    long err = -1;
    QCOMPARE(fixture.profile().connect(channel, err), connected);
    // QTEST compares against the data column of the same name.
    QTEST(err, "err");
    QCOMPARE(fixture.profile().loaded, connected);
    QTEST(fixture.recorder().lines, "lines");
    QTEST(fixture.emulator().requests(), "requests");
}

void FerrocommunicationTest::failedConnectKeepsLoadedAndClosesHeldHandle()
{
    ProfileFixture fixture;
    // The EEPROM fault is set so that the first connect passes and the next EEPROM read fails with
    // status 11.
    QVERIFY(fixture.start({ "--err", "EEPROM=11@2" }));
    QVERIFY(fixture.connectAdapter());
    QVERIFY(fixture.profile().loaded);

    long err = -1;
    QVERIFY(!fixture.profile().connect(0, err));
    QCOMPARE(err, 17L);
    // A refused connect does not clear the loaded flag left by the earlier success.
    QVERIFY(fixture.profile().loaded);
    // Connecting again first closes the handle from the previous connect, then runs the full open
    // sequence and closes again on refusal.
    QCOMPARE(fixture.requests(), (QStringList { "CLOSE", "OPEN", "BAUD 19200", "INFO", "EEPROM", "CLOSE" }));

    // The refused adapter is closed: the profile holds no handle any more.
    LIN_FRAME_t frame;
    QVERIFY(!fixture.profile().send(frame, err, 0));
    // With no handle, send fails with status 1 and sends nothing, so CLOSE stays the last request.
    QCOMPARE(err, 1L);
    QCOMPARE(fixture.requests().last(), QStringLiteral("CLOSE"));
}

void FerrocommunicationTest::connectStoresClampedBreakWaits_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");
    // A missing value is stored as 2. Stored values are clamped to 0..255, so 300 becomes 255 and
    // -5 becomes 0.
    QTest::newRow("missing") << QVariant() << 2;
    QTest::newRow("7") << QVariant(7) << 7;
    QTest::newRow("300") << QVariant(300) << 255;
    QTest::newRow("negative") << QVariant(-5) << 0;
}

void FerrocommunicationTest::connectStoresClampedBreakWaits()
{
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    if (stored.isValid()) {
        QSettings settings;
        // Both break waits are stored per baud rate, and this test uses the keys for 19200 bit/s.
        settings.setValue(Keys::group + "/" + Keys::timingKey(Keys::tpresynchPrefix, 19200), stored);
        settings.setValue(Keys::group + "/" + Keys::timingKey(Keys::tsynchwaitPrefix, 19200), stored);
    }
    // Stored before the adapter is touched, so also when opening fails.
    ProfileFixture fixture;
    // Opening is made to fail, which shows that the values are written before the adapter is
    // touched.
    QVERIFY(fixture.start({ "--err", "OPEN=3" }));
    long err = -1;
    QVERIFY(!fixture.profile().connect(0, err));
    QCOMPARE(storedTiming(Keys::tpresynchPrefix), QVariant(expected));
    QCOMPARE(storedTiming(Keys::tsynchwaitPrefix), QVariant(expected));
}

void FerrocommunicationTest::unloadKeepsTheAdapterOpen()
{
    ProfileFixture fixture;
    QVERIFY(fixture.start());
    long err = -1;
    // Unloading a profile that was never connected still succeeds with status 0.
    QVERIFY(fixture.profile().unload(err));
    QCOMPARE(err, 0L);
    QVERIFY(!fixture.profile().loaded);

    QVERIFY(fixture.connectAdapter());
    err = -1;
    QVERIFY(fixture.profile().unload(err));
    QCOMPARE(err, 0L);
    QVERIFY(!fixture.profile().loaded);
    // Unload sends nothing to the adapter, not even a CLOSE, and the open handle still sends
    // frames afterwards.
    QVERIFY(fixture.requests().isEmpty());
    LIN_FRAME_t frame;
    QVERIFY(fixture.profile().send(frame, err, 0));
}

void FerrocommunicationTest::disconnect_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<long>("err");
    QTest::addColumn<QStringList>("lines");
    const QString closedLine = QStringLiteral("<UART> Closed UART communication channel");
    QTest::newRow("closed") << QStringList() << true << 0L << QStringList { closedLine };
    // When the driver refuses to close, disconnect reports status 2 rather than the driver's 4,
    // and logs that status after the closed line.
    QTest::newRow("close fails") << QStringList { "--err", "CLOSE=4" } << false << 2L
                                 << QStringList { closedLine, "<CUART> receives status from FT_Close: 4" };
}

void FerrocommunicationTest::disconnect()
{
    QFETCH(QStringList, options);
    ProfileFixture fixture;
    QVERIFY(fixture.start(options));
    QVERIFY(fixture.connectAdapter());

    long err = -1;
    QTEST(fixture.profile().disconnect(err), "closed");
    QTEST(err, "err");
    // Disconnect leaves the loaded flag as it was.
    QVERIFY(fixture.profile().loaded);
    QTEST(fixture.recorder().lines, "lines");
    // Exactly one CLOSE reaches the adapter, whether or not the driver reports success.
    QCOMPARE(fixture.requests(), QStringList { "CLOSE" });
}

void FerrocommunicationTest::disconnectWithoutHandleTouchesNothing()
{
    ProfileFixture fixture;
    QVERIFY(fixture.start());
    long err = -1;
    // Without a handle, disconnect fails with status 2 and logs driver status 1, yet no request
    // reaches the emulator.
    QVERIFY(!fixture.profile().disconnect(err));
    QCOMPARE(err, 2L);
    QCOMPARE(fixture.recorder().lines, (QStringList { "<UART> Closed UART communication channel",
                                                      "<CUART> receives status from FT_Close: 1" }));
    QVERIFY(fixture.emulator().requests().isEmpty());
}

void FerrocommunicationTest::byteVectorExchangeIsRefused()
{
    ProfileFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAdapter());
    std::vector<unsigned char> tx { 1, 2, 3 };
    std::vector<unsigned char> rx { 4 };
    // The byte-vector exchange returns false, leaves both buffers as they were and sends nothing
    // to the adapter.
    QVERIFY(!fixture.profile().sendreceive(&tx, 3, &rx, 1, 100));
    QCOMPARE(tx, (std::vector<unsigned char> { 1, 2, 3 }));
    QCOMPARE(rx, std::vector<unsigned char> { 4 });
    QVERIFY(fixture.requests().isEmpty());
}

VOLTARIS_TEST_GUILESS_MAIN("profile", FerrocommunicationTest)
#include "tst_profile.moc"
