// CUART on an emulated adapter: the adapter calls it makes, the statuses it
// passes on and its diagnostic lines; and formatString.
#include "testregistry.h"
#include "adapterdriver.h"
#include "cuart.h"
#include "emulatorprocess.h"
#include "formatstring.h"
#include "profileservices.h"
#include "servicerecorder.h"

#include <QtTest>

#include <cwchar>

// Each test gets a fresh emulator from init(). The services object and its recorder live as long
// as the test object; the recorder is attached again and emptied before every test.
class CuartTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void formatStringRendersLikePrintf();
    void formatStringGrowsBeyondTwiceTheFormat();
    void formatStringReturnsFormatOnEncodingError();
    void openConfiguresTheAdapter();
    void closeAlwaysWritesItsLineAndEmptiesTheHandle_data();
    void closeAlwaysWritesItsLineAndEmptiesTheHandle();
    void callsWithoutHandleReturnStatusOne();
    void setBaudRateWritesItsLineEveryTime();
    void failedTransfersWriteStatusLines();
    void chipDetails();
    void chipDetailsKeepOutputsWhenEepromUnreadable();
    void furtherLineSettings_data();
    void furtherLineSettings();
    void deviceCountAndList();

private:
    std::unique_ptr<CUART> startUart(const QStringList &options, bool open);

    // A unique_ptr, so that cleanup() can end the emulator process between tests and init() can
    // start with a new trace and socket.
    std::unique_ptr<EmulatorProcess> emulator_;
    std::unique_ptr<AdapterDriver> driver_;
    ProfileServices services_;
    ServiceRecorder recorder_;
};

void CuartTest::init()
{
    emulator_ = std::make_unique<EmulatorProcess>();
    // Attaching again replaces the callbacks, and clearing drops lines left by the previous test.
    recorder_.attach(services_);
    recorder_.clear();
}

void CuartTest::cleanup()
{
    // The driver goes first, before the emulator whose socket it was created for is shut down.
    driver_.reset();
    emulator_.reset();
}

// A CUART on a fresh emulator started with `options`, opened when `open` is
// set; the lines of opening are forgotten.
std::unique_ptr<CUART> CuartTest::startUart(const QStringList &options, bool open)
{
    if (!emulator_->start(options))
        return nullptr;
    emulator_->useAsAdapter();
    // Created after useAsAdapter(), in the same order as select-then-create in the backend tests,
    // so that the driver sees the emulator's socket.
    driver_ = AdapterDriver::create();
    auto uart = std::make_unique<CUART>(*driver_, services_);
    // Only open's return decides here; the status is not checked.
    long status = -1;
    if (open && !uart->open(0, &status))
        return nullptr;
    // Only the recorded lines are emptied. The trace still holds OPEN and BAUD, which is why some
    // tests take emulator_->mark() first.
    recorder_.clear();
    return uart;
}

void CuartTest::formatStringRendersLikePrintf()
{
    QCOMPARE(formatString("no values"), std::string("no values"));
    QCOMPARE(formatString("%d%%", 100), std::string("100%"));
    // %02X pads 5 to "05", and %lu carries the largest 32-bit unsigned value.
    QCOMPARE(formatString("0x%X | 0x%02X | %lu", 0x403, 0x5, 4294967295ul), std::string("0x403 | 0x05 | 4294967295"));
}

void CuartTest::formatStringGrowsBeyondTwiceTheFormat()
{
    // 1000 characters from the two-character format "%s" are far beyond twice its length, so
    // formatString must enlarge its buffer to return them whole.
    const std::string value(1000, 'x');
    QCOMPARE(formatString("%s", value.c_str()), value);
    QCOMPARE(formatString("<%s>", "ab"), std::string("<ab>"));
}

void CuartTest::formatStringReturnsFormatOnEncodingError()
{
    // A lone UTF-16 surrogate is no character: no locale can encode it.
    const wchar_t unencodable[] = { static_cast<wchar_t>(0xD800), 0 };
    // When the wide string cannot be converted, the format comes back as it is, unformatted.
    QCOMPARE(formatString("wide %ls", unencodable), std::string("wide %ls"));
}

void CuartTest::openConfiguresTheAdapter()
{
    // Unopened, so that the open() below is the call under test and its line is not cleared.
    const std::unique_ptr<CUART> uart = startUart(QStringList(), false);
    QVERIFY(uart);
    long status = -1;
    QVERIFY(uart->open(0, &status));
    QCOMPARE(status, 0L);
    QVERIFY(uart->isOpen());
    QCOMPARE(recorder_.lines, QStringList { "UART: Open UART communication channel on location id 0" });
    // Opening makes exactly two adapter calls: OPEN, then a baud rate of 19200.
    QCOMPARE(emulator_->requests(), (QStringList { "OPEN", "BAUD 19200" }));
}

void CuartTest::closeAlwaysWritesItsLineAndEmptiesTheHandle_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<long>("status");
    QTest::addColumn<QStringList>("lines");
    const QString closedLine = QStringLiteral("<UART> Closed UART communication channel");
    // A successful close reports status 0 and writes only its closed line.
    QTest::newRow("closed") << QString() << true << 0L << QStringList { closedLine };
    // CLOSE=4 makes the emulator's close fail with 4. The expected status is the -1 that the test
    // presets, and the 4 shows up only in the second line; the closed line still comes first.
    QTest::newRow("close fails") << "CLOSE=4" << false << -1L
                                 << QStringList { closedLine, "<CUART> receives status from FT_Close: 4" };
}

void CuartTest::closeAlwaysWritesItsLineAndEmptiesTheHandle()
{
    QFETCH(QString, failure);
    const std::unique_ptr<CUART> uart = startUart(failure.isEmpty() ? QStringList() : QStringList { "--err", failure }, true);
    QVERIFY(uart);
    long status = -1;
    QTEST(uart->close(&status), "closed");
    QTEST(status, "status");
    QTEST(recorder_.lines, "lines");
    QVERIFY(!uart->isOpen());
    // The close request reaches the emulator even when it fails.
    QCOMPARE(emulator_->requests().last(), QStringLiteral("CLOSE"));
}

void CuartTest::callsWithoutHandleReturnStatusOne()
{
    const std::unique_ptr<CUART> uart = startUart(QStringList(), false);
    QVERIFY(uart);

    // Without a handle, every call reports status 1. closeHandle writes no line, while the others
    // write a status line.
    QCOMPARE(uart->setBreakOn(), 1L);
    QCOMPARE(uart->setBreakOff(), 1L);
    QCOMPARE(uart->purge(1), 1L);
    QCOMPARE(uart->closeHandle(), 1L);
    const unsigned char byte = 0;
    long status = 0;
    QVERIFY(!uart->write(&byte, 1, &status));
    QCOMPARE(status, 1L);
    unsigned long count = 7;
    status = 0;
    QVERIFY(!uart->getQueueStatus(&count, &status));
    QCOMPARE(status, 1L);
    status = 0;
    QVERIFY(!uart->setBaudRate(19200, &status));
    QCOMPARE(status, 1L);
    // setBaudRate writes its "Set baudrate" line before it finds the missing handle.
    QCOMPARE(recorder_.lines, (QStringList { "<CUART> receives status from FT_SetBreakOn: 1",
                                             "<CUART> receives status from FT_SetBreakOff: 1",
                                             "<CUART> receives status from FT_Purge: 1",
                                             "<CUART> receives status from FT_Write: 1",
                                             "<CUART> receives status from FT_GetQueueStatus: 1",
                                             "<UART> Set baudrate to 19200 bits/s",
                                             "<CUART> receives status from FT_SetBaudRate: 1" }));
    // No call reaches the emulator, because each one stops at the missing handle.
    QVERIFY(emulator_->requests().isEmpty());
}

void CuartTest::setBaudRateWritesItsLineEveryTime()
{
    // The error applies only to a rate of 9600, so setting 13293 succeeds.
    const std::unique_ptr<CUART> uart = startUart({ "--err", "BAUD 9600=7" }, true);
    QVERIFY(uart);

    long status = -1;
    QVERIFY(uart->setBaudRate(13293, &status));
    QCOMPARE(status, 0L);
    QVERIFY(!uart->setBaudRate(9600, &status));
    QCOMPARE(status, 7L);
    // The baud-rate line comes on every call, and a status line follows only the failed one.
    QCOMPARE(recorder_.lines, (QStringList { "<UART> Set baudrate to 13293 bits/s",
                                             "<UART> Set baudrate to 9600 bits/s",
                                             "<CUART> receives status from FT_SetBaudRate: 7" }));
}

void CuartTest::failedTransfersWriteStatusLines()
{
    // Every write fails with 10 and every read with 4.
    const std::unique_ptr<CUART> uart = startUart({ "--err", "WRITE=10", "--err", "READ=4" }, true);
    QVERIFY(uart);
    long status = -1;

    const unsigned char bytes[] = { 0x55, 0xE9 };
    QVERIFY(!uart->write(bytes, 2, &status));
    QCOMPARE(status, 10L);
    unsigned char answer[4] = {};
    unsigned long got = 9;
    QVERIFY(!uart->read(answer, 4, &got, &status));
    QCOMPARE(status, 4L);
    QCOMPARE(recorder_.lines, (QStringList { "<CUART> receives status from FT_Write: 10",
                                             "<CUART> receives status from FT_Read: 4" }));
}

void CuartTest::chipDetails()
{
    // --eeprom-id gives vendor:product in hex and --ftdi-type gives the type number, so the
    // expected values are 8, 0x0403 and 0x6015.
    const std::unique_ptr<CUART> uart = startUart({ "--eeprom-id", "0403:6015", "--ftdi-type", "8" }, true);
    QVERIFY(uart);

    int type = -1, vendor = -1, product = -1;
    QVERIFY(uart->getChipDetails(&type, &vendor, &product));
    QCOMPARE(type, 8);
    QCOMPARE(vendor, 0x0403);
    QCOMPARE(product, 0x6015);
}

void CuartTest::chipDetailsKeepOutputsWhenEepromUnreadable()
{
    const std::unique_ptr<CUART> uart = startUart({ "--err", "EEPROM=11" }, true);
    QVERIFY(uart);

    int type = -1, vendor = -1, product = -1;
    // A failed EEPROM read leaves all three outputs at the -1 the test preset, and writes only the
    // FT_EE_Read status line.
    QVERIFY(!uart->getChipDetails(&type, &vendor, &product));
    QCOMPARE(type, -1);
    QCOMPARE(vendor, -1);
    QCOMPARE(product, -1);
    QCOMPARE(recorder_.lines, QStringList { "<CUART> receives status from FT_EE_Read: 11" });
}

void CuartTest::furtherLineSettings_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("lines");

    const QString flow = QStringLiteral("<UART> Set UART flow control to 1024, XON: 0x11, XOFF: 0x13");
    const QString eventChar = QStringLiteral("<UART> Set UART event char to 10");
    const QString timeouts = QStringLiteral("<UART> Set timeouts for RX to 100 and for TX to 250");
    // The operation string selects the call in furtherLineSettings. Data characteristics write no
    // line when they succeed; the other settings write theirs whether or not they succeed.
    QTest::newRow("data characteristics") << "data" << true << QStringList();
    QTest::newRow("flow control") << "flow" << true << QStringList { flow };
    QTest::newRow("event char") << "event" << true << QStringList { eventChar };
    QTest::newRow("timeouts") << "timeouts" << true << QStringList { timeouts };
    // Without a handle, each call adds a status 1 line after its own line, if it has one.
    QTest::newRow("data characteristics, no handle")
        << "data" << false << QStringList { "<CUART> receives status from FT_SetDataCharacteristics: 1" };
    QTest::newRow("flow control, no handle")
        << "flow" << false << QStringList { flow, "<CUART> receives status from FT_SetFlowControl: 1" };
    QTest::newRow("event char, no handle")
        << "event" << false << QStringList { eventChar, "<CUART> receives status from FT_SetChars: 1" };
    QTest::newRow("timeouts, no handle")
        << "timeouts" << false << QStringList { timeouts, "<CUART> receives status from FT_SetTimeouts: 1" };
}

void CuartTest::furtherLineSettings()
{
    QFETCH(QString, operation);
    QFETCH(bool, open);
    const std::unique_ptr<CUART> uart = startUart(QStringList(), open);
    QVERIFY(uart);
    // Taken after startUart, so the check below leaves out the OPEN and BAUD of opening.
    const int mark = emulator_->mark();

    bool result = false;
    if (operation == "data")
        result = uart->setDataCharacteristics();
    else if (operation == "flow")
        result = uart->setFlowControl();
    else if (operation == "event")
        result = uart->setEventChar();
    else
        result = uart->setTimeouts(100, 250);
    // Each setting succeeds exactly when the UART was opened.
    QCOMPARE(result, open);
    QTEST(recorder_.lines, "lines");
    // None of them changes anything on an emulated line.
    QVERIFY(emulator_->requests(mark).isEmpty());
}

void CuartTest::deviceCountAndList()
{
    const std::unique_ptr<CUART> uart = startUart(QStringList(), false);
    QVERIFY(uart);

    // The emulator offers exactly one adapter.
    QCOMPARE(uart->countDevices(), 1ul);
    QVERIFY(uart->listDevices(1));
    // A count of 0 is refused with a warning, and the warning line comes after the detection line.
    QVERIFY(!uart->listDevices(0));
    QCOMPARE(recorder_.lines, (QStringList { "<UART> Detected 1 device(s) using FTDI chips",
                                             "<CUART> throws warning: Number of devices are below 1." }));
}

// Registers CuartTest under the name "cuart", with a QCoreApplication that uses 96 DPI.
VOLTARIS_TEST_GUILESS_MAIN("cuart", CuartTest)
#include "tst_cuart.moc"
