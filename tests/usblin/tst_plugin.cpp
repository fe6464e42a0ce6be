// The profile as the programs get it: the plug-in file in the plug-in folder,
// loaded by the plug-in manager and used through ICommunication only.
#include "testregistry.h"
#include "emulatorprocess.h"
#include "host/pluginmanager.h"
#include "interfaces/icommunication.h"
#include "isolatedsettings.h"

#include <QPluginLoader>
#include <QtTest>

// Each slot uses the one profile found in initTestCase. The slots run in declaration order, so
// loadedByThePluginManager still sees it unconnected before framesThroughTheInterface connects it.
class FerrocommPluginTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadedByThePluginManager();
    void framesThroughTheInterface();
    void renamedCopyLeavesTextsEmpty();

private:
    // Taken from the plug-in manager's list by its name; it is not created by the test.
    ICommunication *profile_ = nullptr;
    IsolatedSettings settings_;
    EmulatorProcess emulator_;
};

void FerrocommPluginTest::initTestCase()
{
    QVERIFY(emulator_.start({ "--respond", "55=33120000BA" }));
    emulator_.useAsAdapter();
    // As the programs do at start-up, so that the plug-in finds its own file.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));
    PluginManager::instance()->init();
    // Null entries are skipped. If more than one profile has the name, the last one wins.
    for (ICommunication *profile : PluginManager::instance()->get_communications()) {
        if (profile && profile->name == "USB-LIN-C")
            profile_ = profile;
    }
    // Without a profile named USB-LIN-C, every later slot would dereference a null pointer, so the
    // whole run stops here.
    QVERIFY(profile_);
}

void FerrocommPluginTest::loadedByThePluginManager()
{
    QCOMPARE(profile_->longname, std::string("USB-LIN Communication"));
    QCOMPARE(profile_->version, std::string("1.1"));
    QCOMPARE(profile_->description, std::string("USB-LIN Communication for Teskar Board"));
    // The flag turns true only after a successful connect, which framesThroughTheInterface checks.
    QVERIFY(!profile_->loaded);
    QVERIFY(PluginManager::instance()->get_communication_names().contains("USB-LIN-C"));
}

void FerrocommPluginTest::framesThroughTheInterface()
{
    long err = -1;
    // With one emulator there is exactly one channel, index 0, named by the emulator's default
    // description.
    QCOMPARE(profile_->getChannelList(err), (std::map<int, std::string> { { 0, "Teskar Board" } }));
    QVERIFY(profile_->connect(0, err));
    QCOMPARE(err, 0L);
    QVERIFY(profile_->loaded);
    // The mark is taken after connect, so requests(mark) shows only the traffic of the exchange
    // below.
    const int mark = emulator_.mark();

    LIN_FRAME_t request(LinFrameRx);
    request.id = 0xE9;
    for (int i = 0; i < 4; ++i)
        request.set_data_byte(i, uint8_t(0x10 * i));
    request.checksum = 0x9F;
    LIN_FRAME_t answer(LinFrameTx);
    answer.id = 0x55;
    // The size tells the profile how many data bytes to collect for the answer before its
    // checksum.
    answer.size = 4;
    QVERIFY(profile_->sendreceive(request, answer, err, 0));
    QCOMPARE(answer.data[1], uint8_t(0x12));
    QCOMPARE(answer.checksum, uint8_t(0xBA));
    // Both writes start with 55. The first carries the request's identifier, data and checksum;
    // the second carries only the answer's identifier.
    QCOMPARE(emulator_.requests(mark).filter("WRITE 55"), (QStringList { "WRITE 55E9001020309F", "WRITE 5555" }));

    // Unload keeps the adapter open, so the CLOSE seen afterwards comes from disconnect alone.
    QVERIFY(profile_->unload(err));
    QVERIFY(profile_->disconnect(err));
    QCOMPARE(emulator_.requests().last(), QStringLiteral("CLOSE"));
}

void FerrocommPluginTest::renamedCopyLeavesTextsEmpty()
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("libRenamedProfile.so"));
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/libFerrocomm.so"), copy));
    const QString pluginFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/plugins");
    // Without a file named Ferrocomm on the library paths the copy cannot find itself.
    QCoreApplication::removeLibraryPath(pluginFolder);
    QPluginLoader loader(copy);
    auto *renamed = qobject_cast<ICommunication *>(loader.instance());
    // The path is restored before QVERIFY2, because a failing check returns at once and would
    // leave the plug-in folder off the paths for the later slots.
    QCoreApplication::addLibraryPath(pluginFolder);
    QVERIFY2(renamed, qPrintable(loader.errorString()));
    // A plug-in that cannot locate its own file by name reads no metadata and keeps every text
    // empty.
    QCOMPARE(renamed->name, std::string());
    QCOMPARE(renamed->longname, std::string());
    QCOMPARE(renamed->version, std::string());
    QCOMPARE(renamed->description, std::string());
}

VOLTARIS_TEST_GUILESS_MAIN("plugin", FerrocommPluginTest)
#include "tst_plugin.moc"
