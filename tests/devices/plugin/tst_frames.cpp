// Single LIN frames passed through to the profile, their checksums, and the
// whole-image EEPROM transfer through a "Tamsel" profile.

#include "testregistry.h"
#include "fakecommunication.h"
#include "testdevice.h"

#include <eeprom/model_eeprom_root.h>

#include <QDomDocument>
#include <QtTest>

namespace {

// Builds a frame whose size is the data length. Only the first eight bytes are copied, since the
// frame holds eight, but size still counts the rest. The frame type defaults to receive.
LIN_FRAME_t frameWith(const QByteArray &data, uint8_t id, int32_t type = LinFrameRx)
{
    LIN_FRAME_t frame(type);
    frame.id = id;
    frame.size = static_cast<uint8_t>(data.size());
    for (int i = 0; i < data.size() && i < 8; ++i)
        frame.data[i] = static_cast<uint8_t>(data.at(i));
    return frame;
}

// The default test chip with only its checksum model replaced.
ChipConstants constantsWith(ChecksumModel checksum)
{
    ChipConstants constants = TestDevice::constants();
    constants.checksum = checksum;
    return constants;
}

// Two groups whose row keys both start at 0; the second has a row of three bytes.
// Image positions: group 0 row 0 -> 0, 1; row 1 -> 2, 3; group 1 row 0 -> 4, 5, 6; row 1 -> 7, 8.
const char kTwoGroups[] = R"(<EEPROMContent version="1.0">
  <Field name="FIRST" number="0">
    <Row address="0x00"><Bits name="A" position="0" size="8"/><Bits name="B" position="8" size="8"/></Row>
    <Row address="0x01"><Bits name="C" position="0" size="8"/><Bits name="D" position="8" size="8"/></Row>
  </Field>
  <Field name="SECOND" number="1">
    <Row address="0x00"><Bits name="E" position="0" size="8"/><Bits name="F" position="8" size="8"/>
      <Bits name="G" position="16" size="2"/></Row>
    <Row address="0x01"><Bits name="H" position="0" size="8"/><Bits name="I" position="8" size="8"/></Row>
  </Field>
</EEPROMContent>)";

// One image byte: the group index, the row key as given by the description's address, and the byte
// index within that row.
struct Cell {
    int group;
    uint8_t row;
    uint8_t byte;
};
// Image position i is kImageOrder[i]; for example, position 2 is group 0, row 1, byte 0.
const Cell kImageOrder[] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0},
                            {1, 0, 1}, {1, 0, 2}, {1, 1, 0}, {1, 1, 1}};
// The length of kImageOrder. A read whose image is shorter than this is refused.
constexpr int kImageSize = 9;

// Parses the two-group description into the model. A failing QVERIFY or QCOMPARE here returns from
// this helper only, but still marks the test failed.
void readTwoGroups(model_eeprom_root &model)
{
    QDomDocument document;
    QVERIFY(document.setContent(QByteArray(kTwoGroups)));
    model.readDOM(document.documentElement());
    QCOMPARE(model.get_group_count(), 2);
}

// Gives every cell the same value, so a read that must leave the model alone can be checked
// afterwards.
void fill(model_eeprom_root &model, uint8_t value)
{
    for (const Cell &cell : kImageOrder)
        model.set_byte(cell.group, cell.row, cell.byte, value);
}

// Reads the cells back in image order, giving the model's contents as one image.
std::vector<unsigned char> modelImage(const model_eeprom_root &model)
{
    std::vector<unsigned char> image;
    for (const Cell &cell : kImageOrder)
        image.push_back(model.get_byte(cell.group, cell.row, cell.byte));
    return image;
}

// Position i holds 0x10 + i, so size 9 runs from 0x10 to 0x18 and every byte is distinct.
std::vector<unsigned char> countingImage(int size)
{
    std::vector<unsigned char> image;
    for (int i = 0; i < size; ++i)
        image.push_back(static_cast<unsigned char>(0x10 + i));
    return image;
}

// An EEPROM access object that must not be used: the image path bypasses it.
// Loading points it at the alternator's frames; nothing may use it after that.
class UnusedEeprom : public IEEPROM
{
public:
    // Left harmless because loading calls it; every other member counts as a use.
    void set_frame_ids(uint8_t, uint8_t, int32_t, uint8_t) override {}
    bool enter_programming_mode(EEPROM::error_code &, long &) override { return fail(); }
    bool exit_programming_mode(EEPROM::error_code &, long &) override { return fail(); }
    bool select_address(int, long &) override { return fail(); }
    uint8_t read_byte(int, long &) override { return fail(); }
    uint32_t read_row(int, long &) override { return fail(); }
    bool check_status(EEPROM::error_code &, long &) override { return fail(); }
    bool prepare_write(int, long &) override { return fail(); }
    bool write_byte(int, uint8_t, long &) override { return fail(); }
    bool write_row(int, uint32_t, long &) override { return fail(); }
    bool write_word(uint16_t, long &) override { return fail(); }
    bool wait_ready(EEPROM::error_code &, long &) override { return fail(); }
    void wait_ms(int) override { fail(); }

private:
    // Records a failure at this point and returns false. For the byte and row readers that false
    // converts to 0.
    static bool fail()
    {
        QTest::qFail("the EEPROM access object was used", __FILE__, __LINE__);
        return false;
    }
};

} // namespace

class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    void checksum_data();
    void checksum();
    void frameWithoutDataKeepsItsChecksum();
    void rxFrameIsSentWithItsChecksum_data();
    void rxFrameIsSentWithItsChecksum();
    void txFrameFollowsTheAnswer_data();
    void txFrameFollowsTheAnswer();
    void framesWithoutProfileFail();

    void imageReadFillsCellsByRunningPosition();
    void imageReadThatFailsLeavesTheModel_data();
    void imageReadThatFailsLeavesTheModel();
    void imageWriteSendsCellsByRunningPosition_data();
    void imageWriteSendsCellsByRunningPosition();
    void transfersTakeTheImagePathWithTamsel();
};

void TestFrames::checksum_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("enhanced");
    QTest::addColumn<int>("expected");

    // Classic: 0x55 + 0x93 = 0xE8, plus 0xE5 gives 0x1CD, the carry folded back gives 0xCE, and
    // inverted that is 0x31. Enhanced first adds the ID 0x4A: 0xCE + 0x4A = 0x118, folded to 0x19,
    // inverted 0xE6.
    QTest::newRow("classic") << QByteArray("\x55\x93\xE5") << 3 << 0x4A << false << 0x31;
    QTest::newRow("enhanced adds the identifier") << QByteArray("\x55\x93\xE5") << 3 << 0x4A << true << 0xE6;
    // 0xFF + 0x01 = 0x100, which folds to 0x01 and inverts to 0xFE.
    QTest::newRow("end-around carry") << QByteArray("\xFF\x01") << 2 << 0x4A << false << 0xFE;
    QTest::newRow("single zero byte") << QByteArray(1, '\0') << 1 << 0x00 << false << 0xFF;
    // Nine 0xFF values, eight data bytes and the ID, summed with carry stay 0xFF, which inverts to
    // 0x00.
    QTest::newRow("carry on every byte") << QByteArray(8, '\xFF') << 8 << 0xFF << true << 0x00;
    // The data sums to 0xCC, so classic gives 0x33. Adding the ID 0x3C gives 0x108, folded to
    // 0x09, inverted 0xF6, so enhanced counts the ID for 0x3C as well.
    QTest::newRow("master request id counts in enhanced")
        << QByteArray("\x46\x00\x00\x00\x80\x00\x00\x06", 8) << 8 << 0x3C << true << 0xF6;
    QTest::newRow("master request id not in classic")
        << QByteArray("\x46\x00\x00\x00\x80\x00\x00\x06", 8) << 8 << 0x3C << false << 0x33;
    // Bytes 1 to 8 sum to 0x24, which inverts to 0xDB; size 12 does not make the code read past
    // the eighth byte.
    QTest::newRow("size beyond eight reads eight bytes")
        << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08") << 12 << 0x00 << false << 0xDB;
}

void TestFrames::checksum()
{
    QFETCH(QByteArray, data);
    QFETCH(int, size);
    QFETCH(int, id);
    QFETCH(bool, enhanced);
    QFETCH(int, expected);

    TestDevice plugin(constantsWith(enhanced ? ChecksumModel::Enhanced : ChecksumModel::Classic));
    IDevice &device = plugin;
    LIN_FRAME_t frame = frameWith(data, static_cast<uint8_t>(id));
    // Set after frameWith so that a size differing from the data length can be tested.
    frame.size = static_cast<uint8_t>(size);
    // The checksum is both returned and stored in the frame.
    QCOMPARE(int(device.calculateChecksum(frame)), expected);
    QCOMPARE(int(frame.checksum), expected);
}

void TestFrames::frameWithoutDataKeepsItsChecksum()
{
    FakeCommunication profile("USB-LIN Ferrocomm", "Ferrocomm", "1.1");
    TestDevice plugin;
    IDevice &device = plugin;
    // The profile is offered first, and get_communication_profiles with an empty name must then
    // succeed before any frame can be sent.
    device.set_communication_profiles({&profile});
    QVERIFY(device.get_communication_profiles(QString()));
    LIN_FRAME_t frame = frameWith(QByteArray(), 0x3C);
    frame.checksum = 0x77;
    // A frame of size 0 gets 0 back and keeps its stored checksum, and that stored value is what
    // the profile receives.
    QCOMPARE(int(device.calculateChecksum(frame)), 0);
    QCOMPARE(int(frame.checksum), 0x77);
    QVERIFY(device.send_rx_frame(frame));
    QCOMPARE(int(profile.sentFrames.at(0).checksum), 0x77);
}

void TestFrames::rxFrameIsSentWithItsChecksum_data()
{
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("profileResult");
    QTest::addColumn<int>("sentChecksum");

    QTest::newRow("checksum computed") << false << true << 0x31;
    QTest::newRow("checksum given by the user") << true << true << 0x12;
    QTest::newRow("profile fails") << false << false << 0x31;
}

void TestFrames::rxFrameIsSentWithItsChecksum()
{
    QFETCH(bool, debug);
    QFETCH(bool, profileResult);
    QFETCH(int, sentChecksum);

    FakeCommunication profile("USB-LIN Ferrocomm", "Ferrocomm", "1.1");
    // A non-zero sendError makes the fake profile's send fail.
    profile.sendError = profileResult ? 0 : 4;
    TestDevice plugin;
    IDevice &device = plugin;
    device.set_communication_profiles({&profile});
    QVERIFY(device.get_communication_profiles(QString()));
    LIN_FRAME_t frame = frameWith(QByteArray("\x55\x93\xE5"), 0x4A, LinFrameTx);
    // With debug set, the user's 0x12 is sent as it is. Otherwise the checksum is computed over
    // 0x55 0x93 0xE5 with ID 0x4A, giving 0x31, the same as the classic row in checksum_data.
    frame.checksum = 0x12;
    frame.debug = debug;

    // send_rx_frame makes the frame a receive frame, in the caller's copy too, and returns the
    // profile's result.
    QCOMPARE(device.send_rx_frame(frame), profileResult);
    QCOMPARE(profile.calls, QStringList{"send 0"});
    QCOMPARE(profile.sentFrames.at(0).type, int32_t(LinFrameRx));
    QCOMPARE(int(profile.sentFrames.at(0).checksum), sentChecksum);
    QCOMPARE(frame.type, int32_t(LinFrameRx));
}

void TestFrames::txFrameFollowsTheAnswer_data()
{
    QTest::addColumn<bool>("enhanced");
    QTest::addColumn<QByteArray>("bus");        // what the chip sends: data, then checksum
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArray>("data");       // the frame's data afterwards

    // The data the frame starts with; rows that fail before any byte is taken expect it unchanged.
    const QByteArray untouched(2, '\0');
    // 0x12 + 0x34 = 0x46, which inverts to 0xB9. With the ID 0x92 added the sum is 0xD8, which
    // inverts to 0x27.
    QTest::newRow("classic checksum") << false << QByteArray("\x12\x34\xB9") << true
                                      << QByteArray("\x12\x34");
    QTest::newRow("enhanced checksum with the identifier") << true << QByteArray("\x12\x34\x27")
                                                           << true << QByteArray("\x12\x34");
    // A bad checksum fails the call, but the received bytes have already been put into the frame.
    QTest::newRow("wrong checksum: failed, the bytes stay to be seen")
        << false << QByteArray("\x12\x34\x99") << false << QByteArray("\x12\x34");
    QTest::newRow("the other model's checksum is wrong") << true << QByteArray("\x12\x34\xB9")
                                                         << false << QByteArray("\x12\x34");
    QTest::newRow("silent chip") << false << QByteArray() << false << untouched;
    // One data byte with its own valid checksum, 0xED, still fails, because the frame expects two
    // data bytes, and nothing is copied.
    QTest::newRow("short answer") << false << QByteArray("\x12\xED") << false << untouched;
}

void TestFrames::txFrameFollowsTheAnswer()
{
    QFETCH(bool, enhanced);
    QFETCH(QByteArray, bus);
    QFETCH(QByteArray, data);

    FakeCommunication profile("USB-LIN Ferrocomm", "Ferrocomm", "1.1");
    profile.answerBytes = bus;
    TestDevice plugin(constantsWith(enhanced ? ChecksumModel::Enhanced : ChecksumModel::Classic));
    IDevice &device = plugin;
    device.set_communication_profiles({&profile});
    QVERIFY(device.get_communication_profiles(QString()));
    LIN_FRAME_t frame = frameWith(QByteArray(2, '\0'), 0x92, LinFrameRx);

    // QTEST compares the call's result with the result column of the current row.
    QTEST(device.send_tx_frame(frame), "result");
    QCOMPARE(profile.calls, QStringList{"receive 0"});
    QCOMPARE(profile.sentFrames.at(0).type, int32_t(LinFrameTx));
    // The frame was built as a receive frame and is turned into a transmit frame, in the caller's
    // copy too.
    QCOMPARE(frame.type, int32_t(LinFrameTx));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(frame.data), 2), data);
}

void TestFrames::framesWithoutProfileFail()
{
    TestDevice plugin;
    IDevice &device = plugin;
    LIN_FRAME_t frame = frameWith(QByteArray("\x01"), 0xE9);
    // No profile was set, so neither direction can send.
    QVERIFY(!device.send_rx_frame(frame));
    QVERIFY(!device.send_tx_frame(frame));
}

void TestFrames::imageReadFillsCellsByRunningPosition()
{
    FakeCommunication profile("Tamsel", "Tamsel", "1.0");
    profile.imageToReceive = countingImage(kImageSize + 2);   // longer images are fine
    TestDevice plugin;
    plugin.set_communication_profiles({&profile});
    QVERIFY(plugin.get_communication_profiles(QString()));
    model_eeprom_root model({}, {}, {}, {});
    readTwoGroups(model);

    // The whole image comes in one exchange, and position i goes to kImageOrder[i], so the model
    // ends up holding 0x10 to 0x18.
    QVERIFY(plugin.readEEPROMTamsel(model));
    QCOMPARE(profile.calls, QStringList{"sendreceive image - 0 rx 0 0"});
    QCOMPARE(modelImage(model), countingImage(kImageSize));
}

void TestFrames::imageReadThatFailsLeavesTheModel_data()
{
    QTest::addColumn<bool>("exchangeResult");
    QTest::addColumn<int>("imageSize");

    QTest::newRow("exchange fails") << false << kImageSize;
    QTest::newRow("image one byte short") << true << kImageSize - 1;
    QTest::newRow("empty image") << true << 0;
}

void TestFrames::imageReadThatFailsLeavesTheModel()
{
    QFETCH(bool, exchangeResult);
    QFETCH(int, imageSize);

    FakeCommunication profile("Tamsel", "Tamsel", "1.0");
    profile.imageResult = exchangeResult;
    profile.imageToReceive = countingImage(imageSize);
    TestDevice plugin;
    plugin.set_communication_profiles({&profile});
    QVERIFY(plugin.get_communication_profiles(QString()));
    model_eeprom_root model({}, {}, {}, {});
    readTwoGroups(model);
    // Every cell is 0xAA before the read. After a failed exchange or an image shorter than nine
    // bytes, no cell may change.
    fill(model, 0xAA);

    QVERIFY(!plugin.readEEPROMTamsel(model));
    QCOMPARE(modelImage(model), std::vector<unsigned char>(kImageSize, 0xAA));
}

void TestFrames::imageWriteSendsCellsByRunningPosition_data()
{
    QTest::addColumn<bool>("exchangeResult");
    QTest::newRow("sent") << true;
    QTest::newRow("exchange fails") << false;
}

void TestFrames::imageWriteSendsCellsByRunningPosition()
{
    QFETCH(bool, exchangeResult);

    FakeCommunication profile("Tamsel", "Tamsel", "1.0");
    profile.imageResult = exchangeResult;
    TestDevice plugin;
    plugin.set_communication_profiles({&profile});
    QVERIFY(plugin.get_communication_profiles(QString()));
    model_eeprom_root model({}, {}, {}, {});
    readTwoGroups(model);
    // Cell i is set to 0x10 + i, so the image sent must be the counting image in the same order.
    const std::vector<unsigned char> image = countingImage(kImageSize);
    for (int i = 0; i < kImageSize; ++i)
        model.set_byte(kImageOrder[i].group, kImageOrder[i].row, kImageOrder[i].byte, image[i]);

    // The write returns the exchange's result; the image is handed over in both rows.
    QCOMPARE(plugin.writeEEPROMTamsel(model), exchangeResult);
    QCOMPARE(profile.calls, QStringList{"sendreceive image tx 0 - 0 1"});
    QCOMPARE(profile.imageSent, image);
}

void TestFrames::transfersTakeTheImagePathWithTamsel()
{
    FakeCommunication tamsel("Tamsel", "Tamsel", "1.0");
    tamsel.imageToReceive = countingImage(kImageSize);
    model_eeprom_root model({}, {}, {}, {});
    readTwoGroups(model);
    t_checkbox_map selection;
    ChipConstants constants = TestDevice::constants();
    // Every EEPROM access object this device creates fails the test if used, so the read and write
    // below must go through the image exchange alone.
    constants.createEeprom = [](const eeprom_settings_t &, ICommunication *,
                                IDevice *) -> std::shared_ptr<IEEPROM> {
        return std::make_shared<UnusedEeprom>();
    };
    TestDevice plugin(constants);
    IDevice &device = plugin;

    // The profile is assigned directly rather than chosen through get_communication_profiles.
    device.communication_profile = &tamsel;
    QVERIFY(!device.readEEPROM(model, &selection));      // not loaded: no EEPROM access object
    // The refused read never reaches the profile.
    QVERIFY(tamsel.calls.isEmpty());

    // Loading creates the EEPROM access object through createEeprom.
    device.load_manually({{"Alternator number", "1"}});
    QVERIFY(device.eeprom);
    QVERIFY(device.readEEPROM(model, &selection));
    QVERIFY(device.writeEEPROM(model, &selection, true, true));
    // One exchange each way: receive for the read, then send for the write.
    QCOMPARE(tamsel.calls, (QStringList{"sendreceive image - 0 rx 0 0",
                                        "sendreceive image tx 0 - 0 1"}));
}

VOLTARIS_TEST_GUILESS_MAIN("frames", TestFrames)
#include "tst_frames.moc"
