// The USB-level FT232R model where its behaviour is not obvious: the baud rate
// divisor, what the libftdi backend's calls become on the wire, the EEPROM as
// libftdi decodes it, bulk IN packets and the latency timer, and each
// injected USB failure as the backend reports it. The test runs itself again
// under the umockdev preload library and keeps the model in its own process.
#include "testregistry.h"
#include "ftdiadapterdriver.h"
#include "ftstatus.h"
#include "rawusbdevice.h"
#include "scriptedslave.h"
#include "usb/ft232rbaudrate.h"
#include "usb/umockdevpreload.h"
#include "usb/usbadaptermodel.h"

#include <QElapsedTimer>
#include <QtTest>

#include <ftdi.h>

#include <functional>

using DeviceCall = std::function<long(AdapterDevice &)>;
// backendCallsOnTheWire_data stores std::function values; QTest needs this declaration to hold
// them.
Q_DECLARE_METATYPE(DeviceCall)

namespace {

// The two bytes every bulk IN packet starts with in these tests, compared as they stand.
const QByteArray status = QByteArray::fromHex("0160");

// `count` bytes counting up from `first`.
QByteArray counting(int count, int first = 0)
{
    // Values above 127 wrap through the char cast; the tests use at most 100.
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(static_cast<char>(first + i));
    return bytes;
}

QStringList texts(const QVector<UsbControlRequest> &requests)
{
    // Turns requests into text so a row can list them as strings like "40 03 809C 0000 0000 baud
    // rate 19200".
    QStringList lines;
    for (const UsbControlRequest &request : requests)
        lines << request.text();
    return lines;
}

} // namespace

class UsbModelTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void decodesTheDivisor_data();
    void decodesTheDivisor();
    void backendCallsOnTheWire_data();
    void backendCallsOnTheWire();
    void eepromAsLibftdiDecodesIt();
    void bulkInPacketsCarryStatusBytes();
    void latencyTimerHoldsShortPackets();
    void heldTransferTimesOut();
    void failedControlTransferReachesTheCaller_data();
    void failedControlTransferReachesTheCaller();
    void failedBulkOutSendsNothing_data();
    void failedBulkOutSendsNothing();
    void failedBulkInKeepsItsData_data();
    void failedBulkInKeepsItsData();
    void shortBulkInLosesOneByte();
    void vanishedDeviceFailsEveryLaterRequest_data();
    void vanishedDeviceFailsEveryLaterRequest();

private:
    // A model whose line echoes and whose slave never answers.
    bool startModel(const QStringList &faults = {}, const AdapterIdentity &identity = {});
    // The first adapter opened through the libftdi backend.
    std::unique_ptr<AdapterDevice> openAdapter();
    // Control requests that opening the adapter takes.
    int controlRequestsToOpen();

    // Only one model exists at a time: startModel resets it before building the next, and cleanup
    // drops it after each test function.
    std::unique_ptr<UsbAdapterModel> model_;
};

bool UsbModelTest::startModel(const QStringList &faults, const AdapterIdentity &identity)
{
    model_.reset();
    UsbModelConfig config;
    config.identity = identity;
    config.slave = std::make_unique<ScriptedSlave>();
    // A rule that does not parse ends the start before any model exists, leaving model_ null.
    for (const QString &rule : faults) {
        if (!config.faults.addRule(rule))
            return false;
    }
    model_ = std::make_unique<UsbAdapterModel>(std::move(config));
    QString error;
    if (model_->start(error))
        return true;
    // The error text goes to the log; the caller sees only false.
    qWarning().noquote() << error;
    return false;
}

std::unique_ptr<AdapterDevice> UsbModelTest::openAdapter()
{
    FtdiAdapterDriver driver;
    std::unique_ptr<AdapterDevice> device;
    // The open status is ignored. A failed open leaves device null, which callers check.
    driver.open(0, device);
    return device;
}

int UsbModelTest::controlRequestsToOpen()
{
    // A fault-free run that only counts the requests opening takes, or -1 on failure. A rule at
    // count + 1 then hits the first request after opening.
    if (!startModel() || !openAdapter())
        return -1;
    return model_->controlRequests().size();
}

void UsbModelTest::cleanup()
{
    model_.reset();
}

void UsbModelTest::decodesTheDivisor_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("index");
    QTest::addColumn<unsigned>("baud");
    // The expected rates match 3,000,000 divided by the divisor's low 14 bits plus its fraction.
    // Divisors 0 and 1 are the exceptions, giving 3 and 2 Mbit/s.
    QTest::newRow("divisor 0: 3 Mbit/s") << 0x0000 << 0 << 3000000u;
    QTest::newRow("divisor 1: 2 Mbit/s") << 0x0001 << 0 << 2000000u;
    QTest::newRow("divisor 2") << 0x0002 << 0 << 1500000u;
    // 0x809C holds 156 in the low 14 bits and a quarter in the top two; 3,000,000 / 156.25 =
    // 19200.
    QTest::newRow("19200, a quarter") << 0x809C << 0 << 19200u;
    // With index 1, 0x40E1 means 225 and five eighths; 3,000,000 / 225.625 ≈ 13296.2, expected as
    // 13296.
    QTest::newRow("13293 asked, five eighths in the index") << 0x40E1 << 1 << 13296u;
    QTest::newRow("9600, a half") << 0x4138 << 0 << 9600u;
    QTest::newRow("9970 asked, seven eighths") << 0xC12C << 1 << 9971u;
    // 26.125 gives 3,000,000 / 26.125 = 114832.5, expected as 114833.
    QTest::newRow("an eighth") << 0xC000 + 26 << 0 << 114833u;
    // 16383 and seven eighths gives about 183.1, the slowest rate here.
    QTest::newRow("largest divisor") << 0xFFFF << 1 << 183u;
}

void UsbModelTest::decodesTheDivisor()
{
    QFETCH(int, value);
    QFETCH(int, index);
    QFETCH(unsigned, baud);
    // The casts narrow the int columns to the two 16-bit fields.
    QCOMPARE(Ft232rBaudRate::decode(static_cast<quint16>(value), static_cast<quint16>(index)), baud);
}

void UsbModelTest::backendCallsOnTheWire_data()
{
    QTest::addColumn<DeviceCall>("call");
    QTest::addColumn<QStringList>("requests");
    const auto row = [](const char *name, DeviceCall call, QStringList requests) {
        QTest::newRow(name) << call << requests;
    };
    row("19200 bit/s", [](AdapterDevice &d) { return d.setBaudRate(19200); },
        { "40 03 809C 0000 0000 baud rate 19200" });
    // The rate asked for and the rate decoded differ: 13293 goes out as 0x40E1 with index 1 and
    // reads back as 13296.
    row("break rate of 19200 bit/s", [](AdapterDevice &d) { return d.setBaudRate(13293); },
        { "40 03 40E1 0001 0000 baud rate 13296" });
    row("break rate of 14400 bit/s", [](AdapterDevice &d) { return d.setBaudRate(9970); },
        { "40 03 C12C 0001 0000 baud rate 9971" });
    row("purge RX", [](AdapterDevice &d) { return d.purge(FtPurge::rx); }, { "40 00 0002 0001 0000 purge RX" });
    row("purge TX", [](AdapterDevice &d) { return d.purge(FtPurge::tx); }, { "40 00 0001 0001 0000 purge TX" });
    row("latency timer", [](AdapterDevice &d) { return d.setLatencyTimer(1); },
        { "40 09 0001 0001 0000 latency timer 1 ms" });
    row("break on", [](AdapterDevice &d) { return d.setBreakOn(); }, { "40 04 4008 0001 0000 data 8N1 break" });
    row("break off", [](AdapterDevice &d) { return d.setBreakOff(); }, { "40 04 0008 0001 0000 data 8N1" });
    row("even parity, two stop bits", [](AdapterDevice &d) { return d.setDataCharacteristics(7, 2, 2); },
        { "40 04 1207 0001 0000 data 7E2" });
    row("XON/XOFF", [](AdapterDevice &d) { return d.setFlowControl(0x400, 0x11, 0x13); },
        { "40 02 1311 0401 0000 flow control XON/XOFF 11 13" });
    // One call can send two requests: setChars sends the event character, then the error
    // character.
    row("event character", [](AdapterDevice &d) { return d.setChars(0x55, true, 0, false); },
        { "40 06 0155 0001 0000 event character 55 on", "40 07 0000 0001 0000 error character 00 off" });
}

void UsbModelTest::backendCallsOnTheWire()
{
    QFETCH(DeviceCall, call);
    QFETCH(QStringList, requests);
    QVERIFY(startModel());
    const std::unique_ptr<AdapterDevice> device = openAdapter();
    QVERIFY(device);
    // Counting first leaves the opening's requests out of the comparison.
    const int before = model_->controlRequests().size();

    QCOMPARE(call(*device), FtStatus::ok);

    QCOMPARE(texts(model_->controlRequests().mid(before)), requests);
}

// libftdi checks the checksum and reads the strings the way the chip's own
// descriptors point to them.
void UsbModelTest::eepromAsLibftdiDecodesIt()
{
    // These IDs differ from the 0403:6001 the adapter is opened by below, so they must come from
    // the EEPROM.
    AdapterIdentity identity;
    identity.eepromVendorId = 0x1234;
    identity.eepromProductId = 0x5678;
    identity.description = QStringLiteral("Bench adapter");
    identity.serial = QStringLiteral("A5EMU042");
    QVERIFY(startModel({}, identity));
    const std::unique_ptr<AdapterDevice> device = openAdapter();
    QVERIFY(device);
    int vendor = 0;
    int product = 0;
    QCOMPARE(device->readEepromIds(vendor, product), FtStatus::ok);
    QCOMPARE(vendor, 0x1234);
    QCOMPARE(product, 0x5678);

    // A second path to the same model, through libftdi itself rather than the backend.
    ftdi_context *ftdi = ftdi_new();
    QCOMPARE(ftdi_usb_open(ftdi, 0x0403, 0x6001), 0);
    QCOMPARE(ftdi_read_eeprom(ftdi), 0);
    QCOMPARE(ftdi_eeprom_decode(ftdi, 0), 0);
    char manufacturer[32] = {};
    char description[64] = {};
    char serial[16] = {};
    QCOMPARE(ftdi_eeprom_get_strings(ftdi, manufacturer, sizeof(manufacturer), description, sizeof(description),
                                     serial, sizeof(serial)),
             0);
    QCOMPARE(QString(manufacturer), QString("FTDI"));
    QCOMPARE(QString(description), identity.description);
    QCOMPARE(QString(serial), identity.serial);
    unsigned short word = 0;
    // Address 66 must land on word 2, which holds the product ID 0x5678.
    QCOMPARE(ftdi_read_eeprom_location(ftdi, 64 + 2, &word), 0);   // the 64 words wrap around
    QCOMPARE(word, 0x5678);
    ftdi_usb_close(ftdi);
    ftdi_free(ftdi);
}

// Every packet of 64 bytes starts with the modem and line status; a packet
// shorter than 64 bytes ends the transfer.
void UsbModelTest::bulkInPacketsCarryStatusBytes()
{
    QVERIFY(startModel());
    RawUsbDevice usb;
    QVERIFY(usb.isOpen());
    // 100 bytes is more than one 64-byte packet holds after its two status bytes.
    const QByteArray sent = counting(100);

    QVERIFY(usb.bulkOut(sent));
    // One 256-byte read takes both packets: 2 + 62 and 2 + 38 bytes, 104 in all.
    QCOMPARE(usb.bulkIn(256).toHex(), (status + sent.left(62) + status + sent.mid(62)).toHex());

    QVERIFY(usb.bulkOut(sent));
    // A 64-byte read gets one packet; the rest waits for the next read.
    QCOMPARE(usb.bulkIn(64).toHex(), (status + sent.left(62)).toHex());
    QCOMPARE(usb.bulkIn(64).toHex(), (status + sent.mid(62)).toHex());
}

// A packet goes out when it is full, or else when the latency timer runs out,
// with or without data.
void UsbModelTest::latencyTimerHoldsShortPackets()
{
    constexpr int latencyMs = 100;
    QVERIFY(startModel());
    RawUsbDevice usb;
    QVERIFY(usb.isOpen());
    // Vendor request 0x09 sets the latency timer, the same request the latency row of
    // backendCallsOnTheWire_data expects.
    QVERIFY(usb.vendorOut(0x09, latencyMs));
    QElapsedTimer clock;

    clock.start();
    // With nothing to send, the packet holds only the status bytes and goes out when the timer
    // runs out.
    QCOMPARE(usb.bulkIn(64).toHex(), status.toHex());
    QVERIFY2(clock.elapsed() >= latencyMs, qPrintable(QString::number(clock.elapsed())));

    QVERIFY(usb.bulkOut(counting(1)));
    clock.restart();
    QCOMPARE(usb.bulkIn(64).toHex(), (status + counting(1)).toHex());
    QVERIFY2(clock.elapsed() >= latencyMs, qPrintable(QString::number(clock.elapsed())));

    // 62 bytes plus the 2 status bytes fill the packet, so it goes out without waiting for the
    // timer.
    QVERIFY(usb.bulkOut(counting(62)));
    clock.restart();
    QCOMPARE(usb.bulkIn(64).toHex(), (status + counting(62)).toHex());
    QVERIFY2(clock.elapsed() < latencyMs / 2, qPrintable(QString::number(clock.elapsed())));
}

// A transfer that the latency timer holds longer than the client waits is
// taken back by the client; the next one gets the data.
void UsbModelTest::heldTransferTimesOut()
{
    constexpr int latencyMs = 200;
    QVERIFY(startModel());
    RawUsbDevice usb;
    QVERIFY(usb.isOpen());
    QVERIFY(usb.vendorOut(0x09, latencyMs));
    QVERIFY(usb.bulkOut(counting(1)));
    QElapsedTimer clock;
    clock.start();

    // The 20 ms transfer gives up long before the 200 ms timer, and the byte stays for the next
    // read.
    QVERIFY(usb.timesOut(64, 20));
    QVERIFY2(clock.elapsed() < latencyMs / 2, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(usb.bulkIn(64).toHex(), (status + counting(1)).toHex());
}

void UsbModelTest::failedControlTransferReachesTheCaller_data()
{
    QTest::addColumn<QString>("effect");
    QTest::newRow("stall") << "stall";
    QTest::newRow("transfer error") << "io";
}

// The purge after opening fails; the request after it goes through again.
void UsbModelTest::failedControlTransferReachesTheCaller()
{
    QFETCH(QString, effect);
    // Placed after the opening's requests, so the fault hits the first purge and not the open.
    const int opening = controlRequestsToOpen();
    QVERIFY(startModel({ QStringLiteral("control=%1@%2").arg(effect).arg(opening + 1) }));
    const std::unique_ptr<AdapterDevice> device = openAdapter();
    QVERIFY(device);

    // Stall and transfer error both reach the caller as ioError; only the model's log tells them
    // apart.
    QCOMPARE(device->purge(FtPurge::rx), FtStatus::ioError);
    QCOMPARE(device->purge(FtPurge::rx), FtStatus::ok);

    const QVector<UsbControlRequest> requests = model_->controlRequests();
    // The list is zero-based, so index `opening` is the faulted (opening + 1)-th request.
    QCOMPARE(requests.at(opening).outcome,
             effect == "stall" ? UsbControlRequest::Stalled : UsbControlRequest::Failed);
    QCOMPARE(requests.at(opening + 1).meaning, QString("purge RX"));
}

void UsbModelTest::failedBulkOutSendsNothing_data()
{
    failedControlTransferReachesTheCaller_data();
}

void UsbModelTest::failedBulkOutSendsNothing()
{
    QFETCH(QString, effect);
    // @1 puts the fault on the first bulk OUT, which is the write below.
    QVERIFY(startModel({ "bulk-out=" + effect + "@1" }));
    const std::unique_ptr<AdapterDevice> device = openAdapter();
    QVERIFY(device);
    const unsigned char bytes[] = { 0x55, 0xE9 };
    unsigned long written = 99;

    QCOMPARE(device->write(bytes, sizeof(bytes), written), FtStatus::ioError);
    // written goes from 99 to 0.
    QCOMPARE(written, 0ul);
    unsigned long queued = 99;
    QCOMPARE(device->getQueueStatus(queued), FtStatus::ok);
    QCOMPARE(queued, 0ul);   // nothing reached the line, so nothing echoed

    QCOMPARE(device->write(bytes, sizeof(bytes), written), FtStatus::ok);
    // The echo arrives later, so the check retries until both bytes are queued.
    QTRY_VERIFY(device->getQueueStatus(queued) == FtStatus::ok && queued == sizeof(bytes));
}

void UsbModelTest::failedBulkInKeepsItsData_data()
{
    failedControlTransferReachesTheCaller_data();
}

void UsbModelTest::failedBulkInKeepsItsData()
{
    QFETCH(QString, effect);
    QVERIFY(startModel({ "bulk-in=" + effect + "@1" }));
    const std::unique_ptr<AdapterDevice> device = openAdapter();
    QVERIFY(device);
    const unsigned char bytes[] = { 0x55, 0xE9, 0xF4 };
    unsigned long written = 0;
    QCOMPARE(device->write(bytes, sizeof(bytes), written), FtStatus::ok);
    unsigned long queued = 99;

    // The failed bulk IN loses no data: the next query sees all three echoed bytes.
    QCOMPARE(device->getQueueStatus(queued), FtStatus::ioError);
    QCOMPARE(device->getQueueStatus(queued), FtStatus::ok);
    QCOMPARE(queued, sizeof(bytes));
}

void UsbModelTest::shortBulkInLosesOneByte()
{
    QVERIFY(startModel({ "bulk-in=short@1" }));
    const std::unique_ptr<AdapterDevice> device = openAdapter();
    QVERIFY(device);
    const unsigned char bytes[] = { 0x55, 0x55, 0x33, 0x12 };
    unsigned long written = 0;
    QCOMPARE(device->write(bytes, sizeof(bytes), written), FtStatus::ok);
    unsigned char received[8] = {};
    unsigned long got = 0;

    QCOMPARE(device->read(received, sizeof(received), got), FtStatus::ok);

    // Four bytes are echoed but only three delivered; the final 0x12 is lost.
    QCOMPARE(QByteArray(reinterpret_cast<char *>(received), int(got)).toHex(), QByteArray("555533"));
}

void UsbModelTest::vanishedDeviceFailsEveryLaterRequest_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("writeFails");
    QTest::newRow("at a control request") << "control" << true;
    QTest::newRow("at bulk OUT") << "bulk-out" << true;
    // A bulk IN fault lets the write through; the first bulk IN comes with the queue query after
    // it.
    QTest::newRow("at bulk IN") << "bulk-in" << false;
}

// The device goes at the first transfer of the kind after opening; from then
// on every call fails, closing too, and the adapter cannot be opened again.
void UsbModelTest::vanishedDeviceFailsEveryLaterRequest()
{
    QFETCH(QString, fault);
    QFETCH(bool, writeFails);
    // The control fault goes after the opening's requests; bulk faults go on the first transfer of
    // their kind.
    const int position = fault == "control" ? controlRequestsToOpen() + 1 : 1;
    QVERIFY(startModel({ QStringLiteral("%1=vanish@%2").arg(fault).arg(position) }));
    const std::unique_ptr<AdapterDevice> device = openAdapter();
    QVERIFY(device);
    // This purge is the request at which the device vanishes.
    if (fault == "control")
        QCOMPARE(device->purge(FtPurge::tx), FtStatus::ioError);
    const unsigned char bytes[] = { 0x55 };
    unsigned long written = 0;
    QCOMPARE(device->write(bytes, sizeof(bytes), written), writeFails ? FtStatus::ioError : FtStatus::ok);
    unsigned long queued = 0;

    // From here on queries, settings, writes and even close fail, and a new open finds no adapter.
    QCOMPARE(device->getQueueStatus(queued), FtStatus::ioError);
    QCOMPARE(device->setBaudRate(19200), FtStatus::ioError);
    QCOMPARE(device->write(bytes, sizeof(bytes), written), FtStatus::ioError);
    QCOMPARE(device->close(), FtStatus::ioError);
    QVERIFY(!openAdapter());
}

VOLTARIS_TEST_ENTRY("model")
{
    // Without the preload, the text restartUnderPreload returns is logged and this run ends with
    // status 1.
    if (!UmockdevPreload::isActive()) {
        qCritical().noquote() << UmockdevPreload::restartUnderPreload(argv);
        return 1;
    }
    QCoreApplication app(argc, argv);
    UsbModelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_model.moc"
