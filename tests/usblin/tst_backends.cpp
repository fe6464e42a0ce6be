// One set of tests for every adapter backend: what the layer promises no matter
// whether the adapter is real or emulated. The libftdi backend runs on the
// USB-level model of the adapter, through libusb as on a bench: the test runs
// itself again under the umockdev preload library for it. The emulated backend
// runs on an emulator.
#include "testregistry.h"
#include "adapterdriver.h"
#include "emulatorprocess.h"
#include "ftstatus.h"
#include "scriptedslave.h"
#include "usb/umockdevpreload.h"
#include "usb/usbadaptermodel.h"

#include <QtTest>

class AdapterBackendConformance : public QObject
{
    Q_OBJECT

protected:
    // The backend under test, chosen the way the profile chooses it.
    virtual void selectBackend() = 0;

    std::unique_ptr<AdapterDriver> driver_;

private slots:
    void init();
    void listsTheTeskarBoard();
    void listIsConsistent();
    void unknownIndicesAreNotFound_data();
    void unknownIndicesAreNotFound();
    void openedAdapterEchoesAndReports();

private:
    // Opens the first adapter; null when that fails.
    std::unique_ptr<AdapterDevice> openFirst();
};

void AdapterBackendConformance::init()
{
    selectBackend();
    driver_ = AdapterDriver::create();
}

// Both backends run on one adapter that says it is the Teskar Board.
void AdapterBackendConformance::listsTheTeskarBoard()
{
    unsigned long count = 0;
    QCOMPARE(driver_->createDeviceInfoList(count), FtStatus::ok);
    QCOMPARE(count, 1ul);
    AdapterNode node;
    QCOMPARE(driver_->getDeviceInfoDetail(0, node), FtStatus::ok);
    QCOMPARE(node.type, FtDeviceType::ft232r);
    QCOMPARE(node.id, 0x04036001ul);
    QCOMPARE(node.description, std::string("Teskar Board"));
    QCOMPARE(node.serial, std::string("TB000001"));
}

void AdapterBackendConformance::listIsConsistent()
{
    unsigned long count = 99;
    QCOMPARE(driver_->createDeviceInfoList(count), FtStatus::ok);
    std::vector<AdapterNode> nodes;
    QCOMPARE(driver_->getDeviceInfoList(nodes), FtStatus::ok);
    QCOMPARE(nodes.size(), count);
    for (const AdapterNode &node : nodes) {
        AdapterNode detail;
        QCOMPARE(driver_->getDeviceInfoDetail(node.index, detail), FtStatus::ok);
        QCOMPARE(detail.description, node.description);
        QCOMPARE(detail.serial, node.serial);
    }
}

void AdapterBackendConformance::unknownIndicesAreNotFound_data()
{
    QTest::addColumn<int>("offset");
    QTest::newRow("just past the list") << 0;
    QTest::newRow("far past the list") << 1000;
}

void AdapterBackendConformance::unknownIndicesAreNotFound()
{
    QFETCH(int, offset);
    unsigned long count = 0;
    QCOMPARE(driver_->createDeviceInfoList(count), FtStatus::ok);
    const int index = static_cast<int>(count) + offset;
    AdapterNode node;
    QCOMPARE(driver_->getDeviceInfoDetail(index, node), FtStatus::deviceNotFound);
    std::unique_ptr<AdapterDevice> device;
    QCOMPARE(driver_->open(index, device), FtStatus::deviceNotFound);
    QVERIFY(!device);
    QCOMPARE(driver_->open(-1, device), FtStatus::deviceNotFound);
}

std::unique_ptr<AdapterDevice> AdapterBackendConformance::openFirst()
{
    unsigned long count = 0;
    std::unique_ptr<AdapterDevice> device;
    if (driver_->createDeviceInfoList(count) == FtStatus::ok && count > 0)
        driver_->open(0, device);
    return device;
}

void AdapterBackendConformance::openedAdapterEchoesAndReports()
{
    const std::unique_ptr<AdapterDevice> device = openFirst();
    QVERIFY(device);
    AdapterNode info;
    QCOMPARE(device->getDeviceInfo(info), FtStatus::ok);
    QCOMPARE(info.index, 0);
    QCOMPARE(device->setBaudRate(19200), FtStatus::ok);
    QCOMPARE(device->purge(FtPurge::rx | FtPurge::tx), FtStatus::ok);

    // A LIN transceiver echoes the bus: what is written comes back.
    const unsigned char bytes[] = { 0x55, 0xE9, 0xF4, 0x33 };
    unsigned long written = 0;
    QCOMPARE(device->write(bytes, sizeof(bytes), written), FtStatus::ok);
    QCOMPARE(written, sizeof(bytes));
    unsigned long queued = 0;
    QTRY_VERIFY(device->getQueueStatus(queued) == FtStatus::ok && queued == sizeof(bytes));
    unsigned char echo[8] = {};
    unsigned long got = 0;
    QCOMPARE(device->read(echo, sizeof(echo), got), FtStatus::ok);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(echo), int(got)), QByteArray::fromHex("55E9F433"));
    QCOMPARE(device->read(echo, sizeof(echo), got), FtStatus::ok);
    QCOMPARE(got, 0ul);

    QCOMPARE(device->close(), FtStatus::ok);
    QCOMPARE(device->setBaudRate(19200), FtStatus::invalidHandle);
}

class EmulatedBackendTest : public AdapterBackendConformance
{
    Q_OBJECT

protected:
    void selectBackend() override { emulator_.useAsAdapter(); }

private slots:
    void initTestCase() { QVERIFY(emulator_.start()); }
    void injectedFailuresReachTheCaller();

private:
    EmulatorProcess emulator_;
};

void EmulatedBackendTest::injectedFailuresReachTheCaller()
{
    EmulatorProcess failing;
    QVERIFY(failing.start({ "--err", "QUEUE=4", "--err", "OPEN=3@2", "--err", "CLOSE=18" }));
    failing.useAsAdapter();
    driver_ = AdapterDriver::create();
    std::unique_ptr<AdapterDevice> device;
    QCOMPARE(driver_->open(0, device), FtStatus::ok);
    unsigned long queued = 0;
    QCOMPARE(device->getQueueStatus(queued), 4L);
    QCOMPARE(device->close(), 18L);
    std::unique_ptr<AdapterDevice> second;
    QCOMPARE(driver_->open(0, second), FtStatus::deviceNotOpened);
    QVERIFY(!second);
}

class FtdiBackendTest : public AdapterBackendConformance
{
    Q_OBJECT

protected:
    // No emulator named: the libftdi backend. The name goes once, before the
    // USB model's thread starts: that thread reads the environment, and
    // changing it meanwhile is a data race.
    void selectBackend() override {}

private slots:
    void initTestCase();

private:
    std::unique_ptr<UsbAdapterModel> model_;
};

// The only USB device this process sees: the adapter's FT232R on a line that echoes.
void FtdiBackendTest::initTestCase()
{
    qunsetenv("VOLTARIS_ADAPTER_EMULATOR");
    UsbModelConfig config;
    config.slave = std::make_unique<ScriptedSlave>();
    model_ = std::make_unique<UsbAdapterModel>(std::move(config));
    QString error;
    QVERIFY2(model_->start(error), qPrintable(error));
}

VOLTARIS_TEST_ENTRY("backends")
{
    if (!UmockdevPreload::isActive()) {
        qCritical().noquote() << UmockdevPreload::restartUnderPreload(argv);
        return 1;
    }
    QCoreApplication app(argc, argv);
    int failures = 0;
    {
        EmulatedBackendTest emulated;
        failures += QTest::qExec(&emulated, argc, argv);
    }
    {
        FtdiBackendTest ftdi;
        failures += QTest::qExec(&ftdi, argc, argv);
    }
    return failures;
}

#include "tst_backends.moc"
