// Construction from the chip constants, the settings offered for manual
// loading and what manual loading makes of the chosen settings.

#include "testregistry.h"
#include "logcapture.h"
#include "signalrecorder.h"
#include "testdevice.h"

#include <QtTest>

namespace {

using Settings = QMap<QString, QString>;

// This is the default test chip with four named LIN configurations instead of the lettered A and
// B. With the Named kind a load keeps the chosen name as text and leaves the variant index at 0,
// as the manualLoad rows show.
ChipConstants namedConstants()
{
    ChipConstants constants = TestDevice::constants();
    constants.linConfigurations = QStringList{"VDAA", "VDAB", "OEM1", "OEM2"};
    constants.linConfigKind = LinConfigKind::Named;
    return constants;
}

// A chip with no alternators and no LIN configurations, used to show that the settings map still
// offers both keys, each with an empty list.
ChipConstants emptyConstants()
{
    ChipConstants constants = TestDevice::constants();
    constants.alternators.clear();
    constants.linConfigurations.clear();
    return constants;
}

// Signal names, in order, for a manual load that succeeds and for one that is refused. A refusal
// sends its reason between the start and the failure signal.
const QStringList kFinished{"sig_progress_Preloading_start", "sig_PluginLoad_finished"};
const QStringList kFailed{"sig_progress_Preloading_start", "sendError", "sig_PluginLoad_failed"};

} // namespace

// Registration lets QTest data columns hold these types. The Settings alias is needed because the
// comma inside QMap<QString, QString> would split the macro argument.
Q_DECLARE_METATYPE(ChipConstants)
Q_DECLARE_METATYPE(Settings)

class TestDeviceSettings : public QObject
{
    Q_OBJECT

private slots:
    void constructionWithoutMetadata();
    void pluginFileUnderAnotherName();
    void settingsMap_data();
    void settingsMap();
    void manualLoad_data();
    void manualLoad();
    void manualLoadLogsTheSettings();
    void manualLoadCopiesTheMakerAccessFlag();
};

void TestDeviceSettings::constructionWithoutMetadata()
{
    // A device built without plug-in metadata leaves every name and the description empty. It
    // still takes its design step name and its alternator and configuration counts from the test
    // chip's constants. Nothing is loaded yet, and no EEPROM access object or profile exists.
    TestDevice plugin;
    IDevice &device = plugin;
    QVERIFY(device.device_name.isEmpty());
    QVERIFY(device.devname.isEmpty());
    QVERIFY(device.longname.isEmpty());
    QVERIFY(device.name.isEmpty());
    QVERIFY(device.version.isEmpty());
    QVERIFY(device.description.isEmpty());
    QCOMPARE(device.devstep[0], QStringLiteral("T01"));
    QCOMPARE(int(device.devstep_count), 1);
    QCOMPARE(int(device.alternator_count), 2);
    QCOMPARE(int(device.linconfig_count), 2);
    QVERIFY(!device.loaded && !device.busy && !device.nvm_locked);
    QCOMPARE(device.eeprom, nullptr);
    QCOMPARE(device.communication_profile, nullptr);
    QCOMPARE(device.qobject, static_cast<QObject *>(&plugin));
    // options is already set at construction and points at a default set with offline 0.
    QVERIFY(device.options);
    QCOMPARE(int(device.options->offline), 0);
    // Alternator n chosen at load uses index n-1 of these lists. In manualLoadLogsTheSettings,
    // alternator 2 gives RX 0x6A (106) and TX 0xD6 (214).
    QCOMPARE(plugin.eeprom_settings.rx_ids, (QList<uint8_t>{0xE9, 0x6A}));
    QCOMPARE(plugin.eeprom_settings.tx_ids, (QList<uint8_t>{0x55, 0xD6}));
    QCOMPARE(int(plugin.eeprom_settings.used_alternator), 0);
    QCOMPARE(int(plugin.eeprom_settings.lin_variant), 0);
}

// A plug-in file finds its own metadata by its own file name only.
void TestDeviceSettings::pluginFileUnderAnotherName()
{
    // The copy keeps the plug-in's code but not the file name its metadata is found by. So the
    // names stay empty while the chip constants still come through: design step B11 and two
    // alternators and two configurations.
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("libvoltarisrenamed.so"));
    QVERIFY(QFile::copy(QStringLiteral(VOLTARIS_PLUGIN_DIR "/libpluginKVR2760.so"), copy));
    QPluginLoader loader(copy);
    IDevice *device = qobject_cast<IDevice *>(loader.instance());
    // instance() gives null if the copy cannot be loaded, and the loader's message is then shown.
    QVERIFY2(device, qPrintable(loader.errorString()));
    QVERIFY(device->name.isEmpty());
    QVERIFY(device->device_name.isEmpty());
    QVERIFY(device->devname.isEmpty());
    QVERIFY(device->longname.isEmpty());
    QCOMPARE(device->devstep[0], QStringLiteral("B11"));
    QCOMPARE(int(device->alternator_count), 2);
    QCOMPARE(int(device->linconfig_count), 2);
}

void TestDeviceSettings::settingsMap_data()
{
    QTest::addColumn<ChipConstants>("constants");
    QTest::addColumn<QStringList>("configurations");
    QTest::addColumn<QStringList>("alternators");

    // Lettered configurations are offered as the chip lists them, and alternators as the numbers 1
    // to the chip's count.
    QTest::newRow("lettered") << TestDevice::constants() << QStringList{"A", "B"}
                              << QStringList{"1", "2"};
    QTest::newRow("named") << namedConstants() << QStringList{"VDAA", "VDAB", "OEM1", "OEM2"}
                           << QStringList{"1", "2"};
    QTest::newRow("no alternators, no configurations") << emptyConstants() << QStringList{}
                                                       << QStringList{};
}

void TestDeviceSettings::settingsMap()
{
    QFETCH(ChipConstants, constants);
    QFETCH(QStringList, configurations);
    QFETCH(QStringList, alternators);

    TestDevice plugin(constants);
    IDevice &device = plugin;
    SignalRecorder recorder(&plugin);
    // get_device_map_settings returns a QMap, so the keys come back sorted, with Alternator number
    // before LIN configuration.
    const QMap<QString, QStringList> map = device.get_device_map_settings();
    QCOMPARE(map.keys(), (QStringList{"Alternator number", "LIN configuration"}));
    QCOMPARE(map.value("LIN configuration"), configurations);
    QCOMPARE(map.value("Alternator number"), alternators);
    // Asking for the settings emits no signal.
    QVERIFY(recorder.names.isEmpty());
}

void TestDeviceSettings::manualLoad_data()
{
    // devstep, alternator and variant are the zero-based indices the load stores. variantName is
    // filled only for a named configuration. Refused rows expect zeros and an empty name, the
    // values a fresh device has.
    QTest::addColumn<ChipConstants>("constants");
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("devstep");
    QTest::addColumn<int>("alternator");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("variantName");

    const ChipConstants lettered = TestDevice::constants();
    QTest::newRow("B, alternator 2")
        << lettered << Settings{{"version", "0"}, {"Alternator number", "2"}, {"LIN configuration", "B"}}
        << "" << 0 << 1 << 1 << "";
    // Keys the load does not know, such as Checksum, are passed over without a refusal.
    QTest::newRow("console keys: Checksum is ignored")
        << lettered << Settings{{"version", "0"}, {"Alternator number", "1"},
                                {"LIN configuration", "A"}, {"Checksum", "enhanced"}}
        << "" << 0 << 0 << 0 << "";
    // A missing version means design step 0, and a missing configuration means variant 0, here A.
    QTest::newRow("version and configuration missing")
        << lettered << Settings{{"Alternator number", "1"}} << "" << 0 << 0 << 0 << "";
    // A version that is not a number also ends as design step 0 rather than a refusal, unlike an
    // alternator that is not a number.
    QTest::newRow("version not a number")
        << lettered << Settings{{"version", "B12"}, {"Alternator number", "1"}}
        << "" << 0 << 0 << 0 << "";
    // OEM2 is kept as text, and the variant index stays 0 although OEM2 is the fourth name.
    QTest::newRow("named configuration kept as text")
        << namedConstants() << Settings{{"Alternator number", "1"}, {"LIN configuration", "OEM2"}}
        << "" << 0 << 0 << 0 << "OEM2";
    QTest::newRow("named configuration missing: the first one")
        << namedConstants() << Settings{{"Alternator number", "2"}} << "" << 0 << 1 << 0 << "VDAA";
    QTest::newRow("alternator missing: alternator 1")
        << lettered << Settings{{"version", "0"}} << "" << 0 << 0 << 0 << "";
    // An empty alternator counts as missing, while configuration B still gives variant 1.
    QTest::newRow("alternator empty: alternator 1")
        << lettered << Settings{{"Alternator number", ""}, {"LIN configuration", "B"}}
        << "" << 0 << 0 << 1 << "";
    // Alternators count from 1, so 0 is refused. The refusal repeats the value exactly as it was
    // given, as the "two" row shows too.
    QTest::newRow("alternator 0 is refused")
        << lettered << Settings{{"Alternator number", "0"}, {"LIN configuration", "B"}}
        << "Alternator number 0 is not available." << 0 << 0 << 0 << "";
    QTest::newRow("alternator beyond the chip's is refused")
        << lettered << Settings{{"Alternator number", "3"}}
        << "Alternator number 3 is not available." << 0 << 0 << 0 << "";
    QTest::newRow("alternator not a number is refused")
        << lettered << Settings{{"Alternator number", "two"}}
        << "Alternator number two is not available." << 0 << 0 << 0 << "";
    QTest::newRow("configuration not offered is refused")
        << lettered << Settings{{"Alternator number", "1"}, {"LIN configuration", "C"}}
        << "LIN configuration C is not available." << 0 << 0 << 0 << "";
    // A character beyond Latin-1 is refused, and the message shows it unchanged.
    QTest::newRow("configuration outside Latin-1 is refused")
        << lettered << Settings{{"Alternator number", "1"}, {"LIN configuration", QString(QChar(0x416))}}
        << "LIN configuration " + QString(QChar(0x416)) + " is not available." << 0 << 0 << 0 << "";
    // The test chip has one design step, so only version 0 passes.
    QTest::newRow("design step beyond the chip's is refused")
        << lettered << Settings{{"version", "1"}, {"Alternator number", "1"}}
        << "Design step 1 is not available." << 0 << 0 << 0 << "";
    // 256 would become 0 if cut to 8 bits; it is refused instead.
    QTest::newRow("design step wrapping to 8 bits is refused")
        << lettered << Settings{{"version", "256"}, {"Alternator number", "1"}}
        << "Design step 256 is not available." << 0 << 0 << 0 << "";
}

// A refused load sends the reason and fails, and changes nothing.
void TestDeviceSettings::manualLoad()
{
    QFETCH(ChipConstants, constants);
    QFETCH(Settings, settings);
    QFETCH(QString, refusal);
    QFETCH(int, devstep);
    QFETCH(int, alternator);
    QFETCH(int, variant);
    QFETCH(QString, variantName);

    TestDevice plugin(constants);
    IDevice &device = plugin;
    SignalRecorder recorder(&plugin);
    // Each row starts from a fresh device with the recorder already attached, so the start signal
    // is counted as well.
    device.load_manually(settings);

    const bool loaded = refusal.isEmpty();
    QCOMPARE(recorder.names, loaded ? kFinished : kFailed);
    QCOMPARE(device.loaded, loaded);
    QCOMPARE(recorder.errors, loaded ? QStringList() : QStringList{refusal});
    // The design step is stored both on the device and in its EEPROM settings, and the two must
    // agree.
    QCOMPARE(int(device.used_devstep), devstep);
    QCOMPARE(int(plugin.eeprom_settings.used_devstep), devstep);
    QCOMPARE(int(plugin.eeprom_settings.used_alternator), alternator);
    QCOMPARE(int(plugin.eeprom_settings.lin_variant), variant);
    QCOMPARE(plugin.eeprom_settings.lin_variant_name, variantName);
}

void TestDeviceSettings::manualLoadLogsTheSettings()
{
    TestDevice lettered;
    TestDevice named(namedConstants());
    // One log capture spans both loads, so the eight lines come in load order, four per device.
    LogCapture log;
    lettered.load_manually({{"version", "0"}, {"Alternator number", "2"}, {"LIN configuration", "B"}});
    named.load_manually({{"version", "0"}, {"Alternator number", "1"}, {"LIN configuration", "VDAB"}});
    // The lettered device logs its variant as an index and the named one logs the quoted name. The
    // IDs are the alternator's list entries in decimal: alternator 2 gives 0x6A and 0xD6, and
    // alternator 1 gives 0xE9 and 0x55.
    QCOMPARE(log.lines(), (QStringList{
        "debug: eeprom_settings.used_devstep: 0", "debug: eeprom_settings.used_alternator: 1",
        "debug: eeprom_settings.lin_variant: 1", "debug: Using RX Id: 106 , TX Id: 214",
        "debug: eeprom_settings.used_devstep: 0", "debug: eeprom_settings.used_alternator: 0",
        "debug: eeprom_settings.lin_variant: \"VDAB\"", "debug: Using RX Id: 233 , TX Id: 85"}));
}

void TestDeviceSettings::manualLoadCopiesTheMakerAccessFlag()
{
    // The device only points at options, so the object must outlive both loads. Changing it
    // between them shows that each load reads the flag anew.
    StartOptions options;
    options.orvAccess = 1;
    TestDevice plugin;
    plugin.options = &options;
    plugin.load_manually({{"Alternator number", "1"}});
    QVERIFY(plugin.orv_access);
    options.orvAccess = 0;
    plugin.load_manually({{"Alternator number", "1"}});
    QVERIFY(!plugin.orv_access);
}

VOLTARIS_TEST_GUILESS_MAIN("device", TestDeviceSettings)
#include "tst_device.moc"
