/*
 * Exercises PluginManager against fixture libraries kept in scenario folders beside the test
 * program. Before each init the plugin sub-directory setting is pointed at one folder. Each case
 * builds a new manager through initialisedManager and captures its log with LogCapture. It then
 * compares exact log lines, rebuilt by the helpers below, and inspects the manager's device and
 * profile tables or its lookup methods. Managers are never deleted, so every library a case loads
 * stays held by that manager for the rest of the run.
 */
#include "testregistry.h"
#include "logcapture.h"
#include "shippedchips.h"

#include <host/applicationidentity.h>
#include <host/pluginmanager.h>
#include <interfaces/icommunication.h>
#include <interfaces/idevice.h>
#include <interfaces/settings_keys.h>

#include <QtTest>

#include <QPluginLoader>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Folder holding the test executable; fixture paths and the fallback plugin folder are both built
// from it.
QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

// Each scenario (mixed, duplicates, dependencies, unload) is its own sub-folder, so a manager
// pointed at one scenario scans only that scenario's files.
QString fixtureFolder(const QString &scenario)
{
    return programFolder() + QStringLiteral("/fixture-plugins/") + scenario;
}

// Builds a library path, e.g. scenario mixed and target fixture_device give <program
// folder>/fixture-plugins/mixed/libfixture_device.so.
QString fixture(const QString &scenario, const QString &target)
{
    return fixtureFolder(scenario) + QStringLiteral("/lib") + target + QStringLiteral(".so");
}

// Writes the plugin sub-directory key in the default QSettings, or removes it when the QVariant is
// invalid. The default row of pluginFolder relies on that removal to reach the fallback folder.
void setPluginSubDir(const QVariant &value)
{
    namespace Keys = SettingsKeys::Directory;
    QSettings settings;
    settings.beginGroup(Keys::group);
    if (value.isValid())
        settings.setValue(Keys::pluginSubDir, value);
    else
        settings.remove(Keys::pluginSubDir);
    settings.endGroup();
    // Flushes the change to storage before the next manager reads the settings.
    settings.sync();
}

// Managers live until the process ends, like the programs' one.
PluginManager *initialisedManager(const QVariant &pluginSubDir)
{
    // The list is heap-allocated and never deleted, so neither it nor its managers are destroyed
    // at static teardown.
    static auto *managers = new QList<PluginManager *>;
    // The setting is written before the manager is constructed and initialised, so the new manager
    // sees this case's folder.
    setPluginSubDir(pluginSubDir);
    managers->append(new PluginManager);
    managers->last()->init();
    return managers->last();
}

// The listing order of a folder, which decides the duplicate rule.
QStringList listingOrder(const QString &folder)
{
    QStringList files;
    // Unsorted yields the raw file-system listing rather than a name order; laterHolderOfANameWins
    // predicts the duplicate verdicts from this order.
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files, QDir::Unsorted))
        files << info.absoluteFilePath();
    return files;
}

QJsonObject ownMetaData(const QString &file)
{
    // Reads the plugin's own JSON block, the MetaData object inside the loader's metadata, without
    // loading the library. A file without metadata yields an empty object.
    return QPluginLoader(file).metaData().value(QStringLiteral("MetaData")).toObject();
}

// Prefix that opens every manager message built below; the unload lines compared in unloading
// carry no such prefix.
const QString pm = QStringLiteral("PluginManager>");

// The helpers below rebuild expected log lines word by word with message and quoted, so any change
// to the manager's wording must be mirrored here.
QString scanning(const QString &file)
{
    return message({pm, "Scanning...", quoted(file)});
}

// Second scan line, logged once the file's type is recognised. Kind is devicePlugin or
// profilePlugin, followed by name and version, e.g. "FixTen" | "1.10".
QString scanned(const QString &file, const QString &kind, const QString &name, const QString &version)
{
    return message({pm, "Scanning...", quoted(file), kind, quoted(name), "|", quoted(version)});
}

// Without a result this is the line announcing the load attempt; with one, it is the verdict line
// for the same file.
QString loading(const QString &file, const QString &result = QString())
{
    return result.isEmpty() ? message({pm, "Loading...", quoted(file)})
                            : message({pm, "Loading...", quoted(file), result});
}

// The required version in this line is always 1.1. The mixed rows show which plugin versions
// trigger it.
QString versionMismatch(const QString &file, const QString &name, const QString &version)
{
    return message({pm, "Version mismatch:", quoted(name), "version", quoted(version), "but",
                    quoted("1.1"), "required", quoted(file)});
}

// Expected for every file that is not the last holder of its name in listing order.
QString alreadyLoaded(const QString &file, const QString &name)
{
    return message({pm, "Plugin already loaded:", quoted(name), "as provided with", quoted(file)});
}

// Suffixes appended to scan and load lines. checkFailed ends the load line of any file turned
// away: one without a recognised type, one with a wrong version, or a duplicate.
const QString devicePlugin = QStringLiteral("--> Device plugin:");
const QString profilePlugin = QStringLiteral("--> Communication profile:");
const QString checkFailed = QStringLiteral("--> Quick check failed");
const QString loadedDevice = QStringLiteral("--> Loaded successfully as device plugin and ready to use.");
const QString loadedProfile = QStringLiteral("--> Loaded successfully as communication profile and ready to use.");

} // namespace

// Each slot builds its own manager over one fixture scenario; data-driven slots run the same body
// once per row.
class TestPluginManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pluginFolder_data();
    void pluginFolder();
    void eachFileOfMixedFolder_data();
    void eachFileOfMixedFolder();
    void lookups();
    void laterHolderOfANameWins();
    void dependenciesOfRejectedFiles();
    void reinitialisationKeepsObjects();
    void unloading();
    void processWideInstance();
    void shippedPlugins_data();
    void shippedPlugins();
};

// Applies the application identity before any QSettings use, then stops the run at once when the
// fixture libraries have not been built.
void TestPluginManager::initTestCase()
{
    applyApplicationIdentity();
    QVERIFY2(QFileInfo::exists(fixture("mixed", "fixture_device")),
             "fixture plug-ins missing: build the target fixture-plugins");
}

// Each row maps a sub-directory setting to the folder the manager must report. A relative value is
// resolved against the program folder and an absolute one is used as is. A missing folder falls
// back to the program folder. With no setting, the plugins folder is used when it exists beside
// the program.
void TestPluginManager::pluginFolder_data()
{
    QTest::addColumn<QVariant>("pluginSubDir");
    QTest::addColumn<QString>("folder");

    QTest::newRow("relative to the program folder") << QVariant("fixture-plugins/mixed")
                                                    << fixtureFolder("mixed");
    QTest::newRow("absolute") << QVariant(fixtureFolder("duplicates")) << fixtureFolder("duplicates");
    QTest::newRow("missing folder: program folder") << QVariant("/no/such/folder") << programFolder();
    // The default row's expectation depends on whether shipped plug-ins were built next to the
    // test program.
    const bool shipped = QDir(programFolder()).exists("plugins");
    QTest::newRow("default") << QVariant() << (shipped ? programFolder() + "/plugins" : programFolder());
}

void TestPluginManager::pluginFolder()
{
    QFETCH(QVariant, pluginSubDir);
    QFETCH(QString, folder);

    LogCapture log;
    // Only the first log line is checked, so whatever the scan of the chosen folder logs
    // afterwards does not matter here.
    initialisedManager(pluginSubDir);
    QVERIFY(!log.messages().isEmpty());
    QCOMPARE(log.messages().first(), message({pm, "Initialized. Plugin directory:", quoted(folder)}));
}

void TestPluginManager::eachFileOfMixedFolder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("namesKeptIn");    // "device", "profile" or empty
    QTest::addColumn<QString>("loadedAs");       // "device", "profile" or empty

    // Assembles the full expected log for one file: the bare scan line, the typed scan line when a
    // type was recognised, the bare load line, then the check lines. Kept and loaded name the
    // table that must hold the file's name and the one that must hold its loaded object.
    auto row = [](const char *target, const QString &kind, const QString &name, const QString &version,
                  const QStringList &checks, const QString &kept, const QString &loaded) {
        const QString file = fixture("mixed", target);
        QStringList messages{scanning(file)};
        if (!kind.isEmpty())
            messages << scanned(file, kind, name, version);
        messages << loading(file) << checks;
        QTest::newRow(target) << file << messages << kept << loaded;
    };
    const QString mixed = QStringLiteral("mixed");
    // A file rejected for its version logs the mismatch before its failed verdict.
    auto rejected = [](const char *target, const QString &name, const QString &version) {
        const QString file = fixture("mixed", target);
        return QStringList{versionMismatch(file, name, version), loading(file, checkFailed)};
    };
    auto result = [](const char *target, const QString &text) {
        return QStringList{loading(fixture("mixed", target), text)};
    };

    row("fixture_device", devicePlugin, "FixDevice", "1.1", result("fixture_device", loadedDevice), "device", "device");
    row("fixture_profile", profilePlugin, "FixProfile", "1.1", result("fixture_profile", loadedProfile), "profile", "profile");
    row("fixture_shared_device", devicePlugin, "FixShared", "1.1",
        result("fixture_shared_device", loadedDevice), "device", "device");
    row("fixture_shared_profile", profilePlugin, "FixShared", "1.1",
        result("fixture_shared_profile", loadedProfile), "profile", "profile");
    // Version rows: 1.10 is accepted, while 1.2, 1.1.0 and an empty version are each rejected with
    // a mismatch line.
    row("fixture_version_ten", devicePlugin, "FixTen", "1.10",
        result("fixture_version_ten", loadedDevice), "device", "device");
    row("fixture_version_high", devicePlugin, "FixHigh", "1.2",
        rejected("fixture_version_high", "FixHigh", "1.2"), "", "");
    row("fixture_version_three_parts", devicePlugin, "FixThreeParts", "1.1.0",
        rejected("fixture_version_three_parts", "FixThreeParts", "1.1.0"), "", "");
    row("fixture_version_missing", devicePlugin, "FixNoVersion", "",
        rejected("fixture_version_missing", "FixNoVersion", ""), "", "");
    // Files that never get a typed scan line end up in no table at all.
    row("fixture_type_capital", "", "", "", result("fixture_type_capital", checkFailed), "", "");
    // An empty name is still recorded in the device table, but the file is not loaded.
    row("fixture_name_empty", devicePlugin, "", "1.1", result("fixture_name_empty", checkFailed), "device", "");
    // Scanned as a device yet loaded as a profile, so its name sits in the device table while its
    // object and loader sit in the profile table.
    row("fixture_crossed", devicePlugin, "FixCrossed", "1.1", result("fixture_crossed", loadedProfile), "device", "profile");
    // Passes every check, yet no verdict line follows its load attempt; its name is kept, but no
    // object or loader exists.
    row("fixture_unresolved", devicePlugin, "FixBroken", "1.1", {}, "device", "");
    row("fixture_plain", "", "", "", result("fixture_plain", checkFailed), "", "");
    // A non-library file logs nothing that quotes its path and appears in no table.
    QTest::newRow("not a library") << fixtureFolder(mixed) + "/notes.txt" << QStringList() << "" << "";
}

void TestPluginManager::eachFileOfMixedFolder()
{
    QFETCH(QString, file);
    QFETCH(QStringList, messages);
    QFETCH(QString, namesKeptIn);
    QFETCH(QString, loadedAs);
    // Guards against a missing fixture, which would let the rows expecting an empty log pass
    // vacuously.
    QVERIFY(QFileInfo::exists(file));

    LogCapture log;
    // Each row rescans the whole mixed folder with a new manager; only the lines quoting this
    // row's file are compared.
    const PluginManager *manager = initialisedManager("fixture-plugins/mixed");

    QCOMPARE(log.containing(quoted(file)), messages);
    const PluginTable &devices = manager->deviceTable();
    const PluginTable &profiles = manager->profileTable();
    const bool deviceKept = namesKeptIn == "device";
    const bool profileKept = namesKeptIn == "profile";
    // Name, version and dependency maps must be filled together for a kept device file. For
    // profiles only the name map is checked.
    QCOMPARE(devices.names.contains(file), deviceKept);
    QCOMPARE(devices.versions.contains(file), deviceKept);
    QCOMPARE(devices.dependencies.contains(file), deviceKept);
    QCOMPARE(profiles.names.contains(file), profileKept);
    // Loaded objects and their loaders are keyed by file and must agree; a file that is kept but
    // not loaded has neither.
    QCOMPARE(devices.devices.contains(file), loadedAs == "device");
    QCOMPARE(devices.loaders.contains(file), loadedAs == "device");
    QCOMPARE(profiles.communications.contains(file), loadedAs == "profile");
    QCOMPARE(profiles.loaders.contains(file), loadedAs == "profile");
}

// Checks the query methods against the mixed folder. The device map lists only files with a loaded
// device object, and an unknown file gives an invalid QVariant.
void TestPluginManager::lookups()
{
    const PluginManager *manager = initialisedManager("fixture-plugins/mixed");
    const QString device = fixture("mixed", "fixture_device");
    const QString broken = fixture("mixed", "fixture_unresolved");
    const QString crossed = fixture("mixed", "fixture_crossed");

    const QMap<QString, QString> expectedMap{{device, "FixDevice"},
                                             {fixture("mixed", "fixture_shared_device"), "FixShared"},
                                             {fixture("mixed", "fixture_version_ten"), "FixTen"}};
    QCOMPARE(manager->get_device_map(), expectedMap);
    for (auto it = expectedMap.cbegin(); it != expectedMap.cend(); ++it) {
        QCOMPARE(manager->get_device_file(it.value()), it.key());
        QVERIFY(manager->get_device(it.key()));
    }
    // Lookup by name is case sensitive: FixDevice is found, fixdevice is not.
    QCOMPARE(manager->get_device_file("fixdevice"), QString());
    QCOMPARE(manager->get_device_name(device), QVariant("FixDevice"));
    QCOMPARE(manager->get_device_version(device), QVariant("1.1"));
    QVERIFY(!manager->get_device_name("/no/such/file.so").isValid());

    // Passed the checks but cannot be loaded: named, yet no file and no object.
    QVERIFY(manager->get_device_names().contains("FixBroken"));
    // The file lookup for a named but unloaded device is an empty string, and get_device on that
    // empty path must return null.
    QCOMPARE(manager->get_device_file("FixBroken"), QString());
    QVERIFY(!manager->get_device(manager->get_device_file("FixBroken")));
    QVERIFY(!manager->get_device_map().contains(broken));

    // A device-type file whose object is a profile is registered as a profile.
    QVERIFY(manager->get_communication(crossed));
    QVERIFY(!manager->get_device(crossed));
    QVERIFY(manager->get_device_names().contains("FixCrossed"));

    // Sorted so the comparison ignores the order in which the manager returns names.
    QStringList profileNames = manager->get_communication_names();
    profileNames.sort();
    QCOMPARE(profileNames, QStringList({"FixProfile", "FixShared"}));
    // Three profile objects (fixture_profile, fixture_shared_profile, fixture_crossed), while the
    // profile name list holds only two because fixture_crossed's name stays in the device table.
    QCOMPARE(manager->get_communications().size(), 3);
    QCOMPARE(manager->get_communication_files().size(), 3);
}

// Several files in the duplicates folder share a name. The expected log for each file is derived
// from its own metadata and the listing order, since the winner depends on that order.
void TestPluginManager::laterHolderOfANameWins()
{
    LogCapture log;
    const PluginManager *manager = initialisedManager(fixtureFolder("duplicates"));
    const QStringList order = listingOrder(fixtureFolder("duplicates"));

    // The rule as a model: every holder but the last in listing order is
    // rejected; the last one is loaded when its version is right.
    for (const QString &file : order) {
        const QJsonObject meta = ownMetaData(file);
        const QString name = meta.value("name").toString();
        const QString version = meta.value("version").toString();
        QStringList holders;
        for (const QString &other : order) {
            if (ownMetaData(other).value("name").toString() == name)
                holders << other;
        }
        QStringList expected;
        if (version != "1.1")
            expected << versionMismatch(file, name, version);
        // Not the last holder, so it is rejected as already loaded, even when its version is
        // right.
        if (holders.last() != file)
            expected << alreadyLoaded(file, name);
        // Any earlier complaint makes the verdict a failure; only a file with no complaint loads.
        expected << loading(file, expected.isEmpty() ? loadedDevice : checkFailed);
        // mid(3) skips the bare scan line, the typed scan line and the bare load line, leaving the
        // complaints and the verdict.
        QCOMPARE(log.containing(quoted(file)).mid(3), expected);
    }

    // Orders the two FixDup holders by listing order, so the expected winner is the later one.
    QStringList dups = {fixture("duplicates", "fixture_dup_first"), fixture("duplicates", "fixture_dup_second")};
    std::sort(dups.begin(), dups.end(), [&order](const QString &a, const QString &b) {
        return order.indexOf(a) < order.indexOf(b);
    });
    QCOMPARE(manager->get_device_file("FixDup"), dups.last());
    QVERIFY(!manager->deviceTable().names.contains(dups.first()));
    // FixTwice ends up with no file and no name, which the model allows only when its last holder
    // fails the version check.
    QCOMPARE(manager->get_device_file("FixTwice"), QString());
    QVERIFY(!manager->get_device_names().contains("FixTwice"));
}

// Loads the dependencies folder and expects three complaints: a name that no plugin provides, a
// provider whose version differs from the required one, and a cycle between two files.
void TestPluginManager::dependenciesOfRejectedFiles()
{
    LogCapture log;
    const PluginManager *manager = initialisedManager(fixtureFolder("dependencies"));
    const QString needy = fixture("dependencies", "fixture_dep_needy");
    const QString loop = fixture("dependencies", "fixture_dep_loop");

    // Each complaint must appear exactly once, so logging the same dependency check twice fails
    // the test.
    QCOMPARE(log.count(message({pm, "Missing dependency:", quoted("FixAbsent"), "for plugin", quoted(needy)})), 1);
    QCOMPARE(log.count(message({pm, "Version mismatch:", quoted("FixOld"), "version", quoted("1.1"), "but",
                                quoted("2.0"), "required for plugin", quoted(needy)})), 1);
    // The cycle FixNeedy <-> FixLoop ends; whichever is checked first reports the other.
    const QStringList corrupted = log.containing("Corrupted dependency:");
    // Exactly one corrupted-dependency line, so the cycle is reported once rather than from both
    // ends.
    QCOMPARE(corrupted.size(), 1);
    QVERIFY2(corrupted.first() == message({pm, "Corrupted dependency:", quoted("FixLoop"), "for plugin", quoted(needy)})
                 || corrupted.first() == message({pm, "Corrupted dependency:", quoted("FixNeedy"), "for plugin", quoted(loop)}),
             qPrintable(corrupted.first()));

    // The verdict on a file does not depend on its dependencies.
    QStringList names = manager->get_device_names();
    names.sort();
    QCOMPARE(names, QStringList({"FixGood", "FixOld"}));
    QVERIFY(!manager->deviceTable().names.contains(needy));
    QVERIFY(!manager->deviceTable().names.contains(loop));
}

// Runs init a second time on a loaded manager. It expects the identical log and the same object
// and loader pointers, so a repeated init neither reloads nor replaces anything.
void TestPluginManager::reinitialisationKeepsObjects()
{
    LogCapture log;
    PluginManager *manager = initialisedManager("fixture-plugins/mixed");
    const QStringList firstRun = log.messages();
    // Copies of the pointer maps taken before the second init; comparing the maps compares the
    // stored pointers.
    const auto devices = manager->deviceTable().devices;
    const auto profiles = manager->profileTable().communications;
    const auto loaders = manager->deviceTable().loaders;
    QVERIFY(!devices.isEmpty());

    log.clear();
    manager->init();

    QCOMPARE(log.messages(), firstRun);
    QCOMPARE(manager->deviceTable().devices, devices);
    QCOMPARE(manager->profileTable().communications, profiles);
    QCOMPARE(manager->deviceTable().loaders, loaders);
}

// Walks the unload paths in order: an unknown file, a refusal while another loader holds a
// library, then unload_all, and finally a re-init that loads everything again.
void TestPluginManager::unloading()
{
    // Only this test loads the "unload" folder, so no other loader holds its libraries.
    PluginManager *manager = initialisedManager(fixtureFolder("unload"));
    const QString first = fixture("unload", "fixture_unload_first");
    const QString second = fixture("unload", "fixture_unload_second");
    const QString profile = fixture("unload", "fixture_unload_profile");
    QVERIFY(manager->get_device(first) && manager->get_device(second) && manager->get_communication(profile));
    // QPointer clears itself when the QObject is destroyed, so it shows whether unloading deleted
    // the plugin instance.
    const QPointer<QObject> firstObject = dynamic_cast<QObject *>(manager->get_device(first));
    QVERIFY(firstObject);

    LogCapture log;
    // An unknown path only logs the bare unloading line and changes nothing.
    manager->unload_plugin("/no/such/libplugin.so");
    QCOMPARE(log.messages(), QStringList{message({"Unloading...", quoted("/no/such/libplugin.so")})});

    // Refused while another loader holds the library; the object must outlive that loader.
    {
        // A second loader on the same file raises the library's load count, so the manager cannot
        // release it.
        QPluginLoader holder(first);
        QVERIFY(holder.load());
        log.clear();
        manager->unload_plugin(first);
        QCOMPARE(log.messages(), QStringList{message({"Unloading...", quoted(first)})});
        // The manager keeps its loader entry after the refused unload.
        QVERIFY(manager->get_device_loaders().contains(first));
        // The manager still holds its own load, so this holder's unload returns false and the
        // library stays mapped.
        QVERIFY(!holder.unload());
    }
    // Once the holder is gone the instance still lives, and the manager returns the same pointer.
    QVERIFY(firstObject);
    QCOMPARE(manager->get_device(first), dynamic_cast<IDevice *>(firstObject.data()));

    log.clear();
    manager->unload_all();
    QStringList devicesUnloaded;
    // Two lines per device file, in the order get_device_files returns them; the profile's two
    // lines follow.
    for (const QString &file : manager->get_device_files()) {
        devicesUnloaded << message({"Unloading...", quoted(file)})
                        << message({"Unloading...", quoted(file), "--> Device plugin successfully unloaded"});
    }
    // The first four lines belong to the two devices and the remaining two to the single profile.
    QCOMPARE(log.messages().mid(0, 4), devicesUnloaded);
    QCOMPARE(log.messages().mid(4),
             QStringList({message({"Unloading...", quoted(profile)}),
                          message({"Unloading...", quoted(profile), "--> Communication profile successfully unloaded"})}));

    // unload_all destroys the instances and drops the loaders but keeps the file list, so both
    // device files are still reported afterwards.
    QVERIFY(!firstObject);
    QVERIFY(manager->get_device_loaders().isEmpty());
    QStringList deviceFiles = manager->get_device_files();
    deviceFiles.sort();
    QCOMPARE(deviceFiles, QStringList({first, second}));
    QVERIFY(!manager->get_device(first) && !manager->get_device(second));
    QVERIFY(!manager->get_communication(profile));
    QVERIFY(manager->get_communications().isEmpty());

    // A new init after unload_all loads the same files again.
    manager->init();
    QVERIFY(manager->get_device(first) && manager->get_communication(profile));
}

// instance returns the same pointer on repeated calls, and set_instance replaces it.
void TestPluginManager::processWideInstance()
{
    PluginManager *first = PluginManager::instance();
    QVERIFY(first);
    QCOMPARE(PluginManager::instance(), first);
    PluginManager other;
    PluginManager::set_instance(&other);
    QCOMPARE(PluginManager::instance(), &other);
    // Restored before other leaves scope, so later callers never get a pointer to a destroyed
    // manager.
    PluginManager::set_instance(first);
    QCOMPARE(PluginManager::instance(), first);
}

// Varies the working directory to show that the default plugin folder is found from the program
// folder, not from the current directory.
void TestPluginManager::shippedPlugins_data()
{
    QTest::addColumn<bool>("fromOtherFolder");
    QTest::newRow("working folder: build folder") << false;
    QTest::newRow("working folder: elsewhere") << true;
}

void TestPluginManager::shippedPlugins()
{
    QFETCH(bool, fromOtherFolder);
    // The expected device map is built from the shipped chip list and keyed by library path.
    const QString plugins = programFolder() + "/plugins/lib";
    QMap<QString, QString> devices;
    for (const ShippedChip &chip : shippedChips())
        devices.insert(plugins + chip.plugin.file + ".so", chip.plugin.name);
    const QString ferrocomm = plugins + "Ferrocomm.so";
    const QStringList shipped = QStringList(devices.keys()) << ferrocomm;
    for (const QString &file : shipped) {
        // Skipped rather than failed when the shipped plug-ins have not been built.
        if (!QFileInfo::exists(file))
            QSKIP(qPrintable("shipped plug-in not built yet: " + file));
    }

    // Serves only as a working folder unrelated to the program folder.
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(fromOtherFolder ? elsewhere.path() : programFolder()));
    const PluginManager *manager = initialisedManager(QVariant());
    // Restored right after init, so later tests do not inherit the changed working directory.
    QDir::setCurrent(previous);

    QCOMPARE(manager->get_device_map(), devices);
    // Each device's name, version and long name must match both its library's metadata and the
    // expected table, and the version must be 1.1.
    for (const QString &file : devices.keys()) {
        const QJsonObject meta = ownMetaData(file);
        const IDevice *device = manager->get_device(file);
        QVERIFY(device);
        QCOMPARE(device->name, meta.value("name").toString());
        QCOMPARE(device->name, devices.value(file));
        QCOMPARE(device->version, meta.value("version").toString());
        QCOMPARE(device->version, QString("1.1"));
        QCOMPARE(device->longname, meta.value("longname").toString());
        QVERIFY(!device->longname.isEmpty());
    }

    // Exactly one profile name is expected. The profile's fields are std::string, hence the
    // conversions below.
    QCOMPARE(manager->get_communication_names(), QStringList{"USB-LIN-C"});
    const ICommunication *profile = manager->get_communication(ferrocomm);
    QVERIFY(profile);
    const QJsonObject meta = ownMetaData(ferrocomm);
    QCOMPARE(QString::fromStdString(profile->name), meta.value("name").toString());
    QCOMPARE(QString::fromStdString(profile->version), QString("1.1"));
    QCOMPARE(QString::fromStdString(profile->longname), QString("USB-LIN Communication"));
}

VOLTARIS_TEST_GUILESS_MAIN("pluginmanager", TestPluginManager)
#include "tst_pluginmanager.moc"
