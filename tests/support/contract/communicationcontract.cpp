/*
 * Runs the communication contract cases against whatever implementation a subclass's arrange()
 * returns, one fresh implementation per case. Each case builds its frames from command() or
 * header(), calls send, receive or sendreceive, and checks the boolean result, the err
 * out-parameter, and the frame's data, checksum, received length and status. Data-driven cases
 * take their rows from the matching _data slot through QFETCH and QTEST.
 */
#include "communicationcontract.h"

#include <QtTest>

// Lets QTest carry Failure as a column of answersThatDoNotCount_data; addColumn<Failure> needs the
// type registered.
Q_DECLARE_METATYPE(CommunicationContract::Failure)

namespace {

// Four data bytes followed by the checksum 0xBA, as wholeAnswerIsReceived checks: left(4) is the
// data part.
const QByteArray wholeAnswer = QByteArray::fromHex("33120000BA");
const QByteArray commandData = QByteArray::fromHex("F4330066");
// The status a frame gets when its answer did not count; answersThatDoNotCount compares it
// character for character.
const std::string notReceived = "LIN TX frame not yet fully received";
// Written into a header's data and checksum; no scripted answer contains it, so finding it
// afterwards means the implementation left the field alone.
constexpr uint8_t untouched = 0xEE;

// The status is non-empty so that a successful send visibly clears it and a failed one visibly
// keeps it.
LIN_FRAME_t command()
{
    LIN_FRAME_t frame(LinFrameRx);
    frame.id = 0xE9;
    frame.size = 4;
    for (int i = 0; i < 4; ++i)
        frame.data[i] = static_cast<uint8_t>(commandData.at(i));
    frame.checksum = 0x71;
    frame.status = "kept";
    return frame;
}

// A header whose data and checksum show whether the profile wrote them.
LIN_FRAME_t header()
{
    LIN_FRAME_t frame(LinFrameTx);
    frame.id = 0x55;
    frame.size = 4;
    std::fill(frame.data, frame.data + 4, untouched);
    frame.checksum = untouched;
    // Nine is beyond any valid size, so a receive that did not count must visibly reset it to 0
    // and one that did must set it to 4.
    frame.received_length = 9;
    return frame;
}

// Takes only the first `size` bytes, so comparisons ignore whatever lies past the frame's length.
QByteArray dataOf(const LIN_FRAME_t &frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame.data), frame.size);
}

} // namespace

void CommunicationContract::commandGoesOut()
{
    // Default arrangement: no answer, no late bytes, no failure. err starts at -1 so the check
    // sees it set to 0.
    ICommunication &profile = arrange({});
    LIN_FRAME_t frame = command();
    long err = -1;
    QVERIFY(profile.send(frame, err, 0));
    QCOMPARE(err, 0L);
    QCOMPARE(frame.status, std::string());
    QCOMPARE(dataOf(frame), commandData);
}

void CommunicationContract::commandThatDidNotGoOutFails()
{
    // Failure::CommandWrite makes the adapter report status 4, which send passes on in err while
    // the frame's status stays "kept".
    ICommunication &profile = arrange({{}, false, Failure::CommandWrite});
    LIN_FRAME_t frame = command();
    long err = -1;
    QVERIFY(!profile.send(frame, err, 0));
    QCOMPARE(err, 4L);
    QCOMPARE(frame.status, std::string("kept"));
}

void CommunicationContract::refusedFrames_data()
{
    QTest::addColumn<int>("sendMode");
    QTest::addColumn<int>("receiveMode");
    QTest::addColumn<int>("size");
    QTest::addColumn<unsigned>("baud");
    QTest::addColumn<long>("err");

    // Send mode 5 and receive mode 2 are outside what each operation takes, so both return false
    // without writing err and the preset 1234 survives.
    QTest::newRow("a mode the operation does not take: err untouched") << 5 << 2 << 4 << 19200u << 1234L;
    // Size 9 exceeds the eight data bytes a frame takes; this row and a zero baud rate are refused
    // with status 6.
    QTest::newRow("nine data bytes") << 0 << 0 << 9 << 19200u << 6L;
    QTest::newRow("baud rate 0") << 0 << 0 << 4 << 0u << 6L;
}

// No traffic: the answer frame stays as it was.
void CommunicationContract::refusedFrames()
{
    QFETCH(int, sendMode);
    QFETCH(int, receiveMode);
    QFETCH(int, size);
    QFETCH(unsigned, baud);

    ICommunication &profile = arrange({wholeAnswer});
    LIN_FRAME_t frame = command();
    LIN_FRAME_t answer = header();
    // Both frames get the row's size and baud rate, so send and receive are each refused on the
    // same ground.
    frame.size = answer.size = static_cast<uint8_t>(size);
    frame.baudrate = answer.baudrate = baud;
    long err = 1234;
    QVERIFY(!profile.send(frame, err, sendMode));
    QTEST(err, "err");
    // Reset so that the receive check cannot pass on the value the send left behind.
    err = 1234;
    QVERIFY(!profile.receive(answer, err, receiveMode));
    QTEST(err, "err");
    // A refused receive fetched nothing, so the header's first byte still holds the marker.
    QCOMPARE(answer.data[0], untouched);
}

void CommunicationContract::wholeAnswerIsReceived()
{
    ICommunication &profile = arrange({wholeAnswer});
    LIN_FRAME_t answer = header();
    long err = -1;
    QVERIFY(profile.receive(answer, err, 0));
    QCOMPARE(err, 0L);
    QCOMPARE(dataOf(answer), wholeAnswer.left(4));
    QCOMPARE(answer.checksum, uint8_t(0xBA));
    // received_length goes from the header's 9 to the frame size 4.
    QCOMPARE(answer.received_length, uint8_t(4));
    QCOMPARE(answer.status, std::string());
}

// The profile does not know the slave's checksum model: its caller checks.
void CommunicationContract::wrongChecksumIsPassedOnAsReceived()
{
    // Same data as wholeAnswer but with checksum 0x00; the receive still succeeds and hands 0x00
    // on.
    ICommunication &profile = arrange({QByteArray::fromHex("3312000000")});
    LIN_FRAME_t answer = header();
    long err = -1;
    QVERIFY(profile.receive(answer, err, 0));
    QCOMPARE(err, 0L);
    QCOMPARE(dataOf(answer), QByteArray::fromHex("33120000"));
    QCOMPARE(answer.checksum, uint8_t(0x00));
}

void CommunicationContract::answersThatDoNotCount_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("lateBytes");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<long>("err");

    // Silent chip gives no bytes; the short answer gives three where four data bytes and a
    // checksum are needed; lateBytes makes the echo not the header's own. In these err is 0, while
    // the two adapter failures report 4.
    QTest::newRow("silent chip") << QByteArray() << false << Failure::None << 0L;
    QTest::newRow("short answer") << QByteArray::fromHex("3312ED") << false << Failure::None << 0L;
    QTest::newRow("someone else's bytes before the echo") << wholeAnswer << true << Failure::None
                                                          << 0L;
    QTest::newRow("header not sent") << wholeAnswer << false << Failure::HeaderWrite << 4L;
    QTest::newRow("read-back fails") << wholeAnswer << false << Failure::Read << 4L;
}

// The frame keeps its data and checksum and says it was not received.
void CommunicationContract::answersThatDoNotCount()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, lateBytes);
    QFETCH(Failure, failure);

    ICommunication &profile = arrange({answer, lateBytes, failure});
    LIN_FRAME_t frame = header();
    long err = -1;
    QVERIFY(!profile.receive(frame, err, 0));
    QTEST(err, "err");
    // Data and checksum must still hold the marker, and received_length must drop from 9 to 0.
    QCOMPARE(dataOf(frame), QByteArray(4, char(untouched)));
    QCOMPARE(frame.checksum, untouched);
    QCOMPARE(frame.received_length, uint8_t(0));
    QCOMPARE(frame.status, notReceived);
}

void CommunicationContract::sendreceiveStopsWhenTheCommandFails()
{
    // The command write fails, so sendreceive must not go on to the receive: the answer's status
    // and first data byte stay as set.
    ICommunication &profile = arrange({wholeAnswer, false, Failure::CommandWrite});
    LIN_FRAME_t frame = command();
    LIN_FRAME_t answer = header();
    answer.status = "untouched";
    long err = -1;
    QVERIFY(!profile.sendreceive(frame, answer, err, 0));
    QCOMPARE(err, 4L);
    QCOMPARE(answer.status, std::string("untouched"));
    QCOMPARE(answer.data[0], untouched);
}

void CommunicationContract::sendreceiveTakesTheAnswer()
{
    ICommunication &profile = arrange({wholeAnswer});
    LIN_FRAME_t frame = command();
    LIN_FRAME_t answer = header();
    long err = -1;
    // Mode 7 still yields the answer, so an implementation must not hand sendreceive's mode to
    // send and receive, which would refuse it.
    QVERIFY(profile.sendreceive(frame, answer, err, 7));
    QCOMPARE(err, 0L);
    QCOMPARE(dataOf(answer), wholeAnswer.left(4));
    QCOMPARE(answer.checksum, uint8_t(0xBA));
}
