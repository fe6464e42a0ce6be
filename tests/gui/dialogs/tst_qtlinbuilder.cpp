// The custom LIN frame dialog: the frame it builds from its inputs, which
// boxes the frame type enables, and who owns the frame it hands over.

#include "testregistry.h"
#include "dialogs/qtlinbuilder.h"
#include "lin/model_lin_batch.h"
#include "screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Combo box indexes of the two frame types; txDisablesTheValueBoxesOnly checks that RX comes
// first.
const int kRx = 0;
const int kTx = 1;
// Status expected on some TX frames only; which rows expect it is set per row in
// frameFromInputs_data.
const char *const kNotFullyReceived = "LIN TX frame not yet fully received";

using ValueEntries = QList<QPair<int, int>>;    // data box number (1 to 8), value

} // namespace

// Stands in for the LIN page: takes each frame the dialog hands over into a
// batch that shows the frame's status, and frees it at the end.
class FrameReceiver : public QWidget
{
    Q_OBJECT

public:
    // Holds the raw pointers handed over, so every frame is freed when the receiver is deleted.
    std::vector<std::unique_ptr<LIN_FRAME_t>> owned;
    QList<LIN_FRAME_t> arrived;     // each frame as it arrived, before the batch touched it
    model_lin_batch batch{{"Status"}, {"{{271}}"}, {}, {}};

public slots:
    void custom_frame_added(LIN_FRAME_t *frame)
    {
        // Ownership is taken before anything else, so the frame is freed at cleanup even if a
        // later step fails.
        owned.emplace_back(frame);
        arrived << *frame;
        // The batch's current count is the insert position, so frames are appended at the end. The
        // first frame lands at index 0, which the tests read as item(0).
        batch.insert_frame(batch.get_count(), frame);
    }
};

class TestQtLINBuilder : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init and cleanup around every test function and every data row, so each test
    // starts with a fresh receiver and dialog.
    void init();
    void cleanup();
    void untouchedDialogAddsEmptyDebugRxFrame();
    void frameFromInputs_data();
    void frameFromInputs();
    void txDisablesTheValueBoxesOnly();
    void closingWithoutAddingBuildsNothing();
    void withoutReceiverNoFrameIsLeft();
    void formAndTabOrder();
    void initialSizeShowsEveryBoxWhole();
    void screenshot();

private:
    template<typename Widget> Widget *child(const QString &name) const;
    QSpinBox *dataBox(int number) const;
    QCheckBox *dataCheck(int number) const;
    QList<QSpinBox *> valueBoxes() const;
    void add();

    // The dialog is made a child of the receiver (untouchedDialogAddsEmptyDebugRxFrame checks
    // this), so deleting the receiver frees both.
    FrameReceiver *m_receiver = nullptr;
    QtLINBuilder *m_dialog = nullptr;
};

void TestQtLINBuilder::init()
{
    // The receiver is built first, so it can be passed to the dialog as its parent.
    m_receiver = new FrameReceiver;
    m_dialog = new QtLINBuilder(m_receiver);
    m_dialog->show();
    // Waiting until the window is shown lets the size and visibility checks see a laid-out dialog.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

void TestQtLINBuilder::cleanup()
{
    // Deletes the dialog as the receiver's child, along with every frame the receiver owns.
    delete m_receiver;
}

template<typename Widget> Widget *TestQtLINBuilder::child(const QString &name) const
{
    auto *widget = m_dialog->findChild<Widget *>(name);
    // A missing child aborts the whole run with qFatal instead of failing one test.
    if (!widget)
        qFatal("the dialog has no %s", qPrintable(name));
    return widget;
}

QSpinBox *TestQtLINBuilder::dataBox(int number) const
{
    // The data boxes are numbered 1 to 8 in their object names.
    return child<QSpinBox>(QStringLiteral("spinBox_D%1").arg(number));
}

QCheckBox *TestQtLINBuilder::dataCheck(int number) const
{
    return child<QCheckBox>(QStringLiteral("checkBox_Data%1").arg(number));
}

QList<QSpinBox *> TestQtLINBuilder::valueBoxes() const
{
    QList<QSpinBox *> boxes;
    for (int number = 1; number <= 8; ++number)
        boxes << dataBox(number);
    // The eight data boxes followed by the checksum box: the nine boxes that TX disables.
    return boxes << child<QSpinBox>(QStringLiteral("spinBox_Chk"));
}

void TestQtLINBuilder::add()
{
    // A real mouse click, so the button must be visible and enabled for the frame to be added.
    QTest::mouseClick(child<QPushButton>(QStringLiteral("pushButton_AddToBatch")), Qt::LeftButton);
}

void TestQtLINBuilder::untouchedDialogAddsEmptyDebugRxFrame()
{
    add();

    QCOMPARE(m_receiver->arrived.size(), 1);
    const LIN_FRAME_t &frame = m_receiver->arrived.constFirst();
    QCOMPARE(frame.name, std::string("Custom Frame"));
    QCOMPARE(frame.type, int32_t(LinFrameRx));
    // 85 is 0x55, the synch byte the untouched dialog holds.
    QCOMPARE(frame.synch_byte, uint8_t(85));
    QCOMPARE(frame.id, uint8_t(0));
    QCOMPARE(frame.size, uint8_t(0));
    QCOMPARE(frame.checksum, uint8_t(0));
    QVERIFY(frame.debug);
    QCOMPARE(frame.baudrate, uint32_t(19200));
    QCOMPARE(frame.time_us, int32_t(937));
    // All eight data bytes are compared, not only the first size bytes, so leftover values would
    // show.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(frame.data), 8), QByteArray(8, '\0'));
    QVERIFY(frame.fields.empty());
    QCOMPARE(frame.received_count, uint8_t(0));
    QCOMPARE(frame.received_length, uint8_t(0));
    QCOMPARE(frame.timestamp, int64_t(0));
    // The checksum appears as two lower-case hex digits; frameFromInputs expects 0x5A to show as
    // 5a.
    QCOMPARE(m_receiver->batch.item(0)->text(), QStringLiteral("Debug Frame - Chk: 00"));
    // Adding hides the dialog, but it stays the receiver's child until cleanup.
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->parent(), m_receiver);
}

void TestQtLINBuilder::frameFromInputs_data()
{
    QTest::addColumn<ValueEntries>("values");       // typed in while RX, in this order
    QTest::addColumn<int>("checksum");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("clicked");        // check boxes the user clicks afterwards
    QTest::addColumn<QByteArray>("data");           // the frame's data bytes; their count is its size
    QTest::addColumn<int>("receivedCount");
    QTest::addColumn<QString>("status");            // as it arrives
    QTest::addColumn<QString>("shownStatus");       // in the batch

    // An empty byte array for the row whose frame has no data.
    const QByteArray none;
    // Setting a box's value checks that box, and the frame's data is the values of the checked
    // boxes packed in box order. Gaps are closed: D1 0x11 and D3 0x33 give the two bytes 11 33.
    QTest::newRow("RX, D1 and D2 changed")
        << ValueEntries{{1, 0x11}, {2, 0x22}} << 0 << kRx << QList<int>{}
        << QByteArray::fromHex("1122") << 0 << QString() << "Debug Frame - Chk: 00";
    // Changing D3 back to 0 leaves its box checked, so one zero byte is sent.
    QTest::newRow("RX, D3 changed and changed back")
        << ValueEntries{{3, 5}, {3, 0}} << 0 << kRx << QList<int>{}
        << QByteArray::fromHex("00") << 0 << QString() << "Debug Frame - Chk: 00";
    // The click unchecks box 1, leaving only D2's 0x22.
    QTest::newRow("RX, D1 and D2 changed, box 1 unchecked")
        << ValueEntries{{1, 0x11}, {2, 0x22}} << 0 << kRx << QList<int>{1}
        << QByteArray::fromHex("22") << 0 << QString() << "Debug Frame - Chk: 00";
    QTest::newRow("RX, D1 and D3 with a gap")
        << ValueEntries{{1, 0x11}, {3, 0x33}} << 0 << kRx << QList<int>{}
        << QByteArray::fromHex("1133") << 0 << QString() << "Debug Frame - Chk: 00";
    QTest::newRow("RX, all eight and a checksum")
        << ValueEntries{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 255}} << 0x5A << kRx
        << QList<int>{} << QByteArray::fromHex("01020304050607ff") << 0 << QString() << "Debug Frame - Chk: 5a";
    // TX sends one zero byte per checked box and expects that many received; the batch shows no
    // checksum for TX.
    QTest::newRow("TX, three boxes checked")
        << ValueEntries{} << 0 << kTx << QList<int>{1, 2, 3}
        << QByteArray(3, '\0') << 3 << kNotFullyReceived << "Debug Frame";
    QTest::newRow("TX, one box checked")
        << ValueEntries{} << 0 << kTx << QList<int>{4}
        << QByteArray(1, '\0') << 1 << QString() << "Debug Frame";
    // Boxes checked by typing in RX stay checked after the switch to TX, but their values go out
    // as zeros.
    QTest::newRow("TX, values typed before switching are not sent")
        << ValueEntries{{1, 0x11}, {2, 0x22}} << 0x5A << kTx << QList<int>{}
        << QByteArray(2, '\0') << 2 << kNotFullyReceived << "Debug Frame";
    QTest::newRow("TX, no box")
        << ValueEntries{} << 0 << kTx << QList<int>{} << none << 0 << QString() << "Debug Frame";
}

void TestQtLINBuilder::frameFromInputs()
{
    QFETCH(ValueEntries, values);
    QFETCH(int, checksum);
    QFETCH(int, type);
    QFETCH(QList<int>, clicked);
    QFETCH(QByteArray, data);
    QFETCH(int, receivedCount);
    QFETCH(QString, status);
    QFETCH(QString, shownStatus);

    // Values are typed before the type changes, in the order the row lists them.
    child<QSpinBox>(QStringLiteral("spinBox_Synch"))->setValue(0x55);
    child<QSpinBox>(QStringLiteral("spinBox_Id"))->setValue(0x3C);
    child<QSpinBox>(QStringLiteral("spinBox_Chk"))->setValue(checksum);
    for (const auto &entry : values)
        dataBox(entry.first)->setValue(entry.second);
    child<QComboBox>(QStringLiteral("comboBox_Type"))->setCurrentIndex(type);
    // Clicks come after the type switch, on the check boxes, which TX leaves enabled.
    for (int number : clicked)
        QTest::mouseClick(dataCheck(number), Qt::LeftButton);
    add();

    QCOMPARE(m_receiver->arrived.size(), 1);
    const LIN_FRAME_t &frame = m_receiver->arrived.constFirst();
    QCOMPARE(frame.type, int32_t(type == kRx ? LinFrameRx : LinFrameTx));
    QCOMPARE(frame.id, uint8_t(0x3C));
    QCOMPARE(frame.checksum, uint8_t(checksum));
    QCOMPARE(int(frame.size), data.size());
    // The frame's data array holds 8 bytes, and the bytes past size must be zero. For example,
    // size 2 with 11 22 is compared with 11 22 followed by six zero bytes.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(frame.data), 8), data + QByteArray(8 - data.size(), '\0'));
    QCOMPARE(int(frame.received_count), receivedCount);
    QCOMPARE(QString::fromStdString(frame.status), status);
    QCOMPARE(m_receiver->batch.item(0)->text(), shownStatus);
}

void TestQtLINBuilder::txDisablesTheValueBoxesOnly()
{
    auto *type = child<QComboBox>(QStringLiteral("comboBox_Type"));
    QCOMPARE(type->currentText(), QStringLiteral("RX"));
    // Each type carries a bool as item data: true for RX, false for TX.
    QCOMPARE(type->itemData(kRx), QVariant(true));
    QCOMPARE(type->itemData(kTx), QVariant(false));
    // Setting D2 also checks box 2; the checks below confirm that the value and the check survive
    // a round trip through TX.
    dataBox(2)->setValue(42);

    type->setCurrentIndex(kTx);
    for (QSpinBox *box : valueBoxes())
        QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
    for (int number = 1; number <= 8; ++number)
        QVERIFY(dataCheck(number)->isEnabled());
    QVERIFY(child<QSpinBox>(QStringLiteral("spinBox_Synch"))->isEnabled());
    QVERIFY(child<QSpinBox>(QStringLiteral("spinBox_Id"))->isEnabled());

    type->setCurrentIndex(kRx);
    for (QSpinBox *box : valueBoxes())
        QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
    QCOMPARE(dataBox(2)->value(), 42);
    QVERIFY(dataCheck(2)->isChecked());
}

void TestQtLINBuilder::closingWithoutAddingBuildsNothing()
{
    m_dialog->close();
    QVERIFY(m_receiver->arrived.isEmpty());
    // Closing without a click neither hands over a frame nor adds a row to the batch.
    QCOMPARE(m_receiver->batch.get_count(), 0);
}

// No page to take the frame: adding must not leave one behind (the leak
// checker of the test build would report it).
void TestQtLINBuilder::withoutReceiverNoFrameIsLeft()
{
    // Built without a parent, so no receiver slot takes the frame. The dialog is a stack object
    // and is destroyed when the test ends.
    QtLINBuilder lonely;
    lonely.show();
    QTest::mouseClick(lonely.findChild<QPushButton *>(QStringLiteral("pushButton_AddToBatch")), Qt::LeftButton);
    QVERIFY(!lonely.isVisible());
}

void TestQtLINBuilder::formAndTabOrder()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Custom LIN Frame"));
    QStringList expected{"comboBox_Type", "spinBox_Synch", "spinBox_Id"};
    for (int number = 1; number <= 8; ++number)
        expected << QStringLiteral("spinBox_D%1").arg(number);
    expected << "spinBox_Chk";
    for (int number = 1; number <= 8; ++number)
        expected << QStringLiteral("checkBox_Data%1").arg(number);
    expected << "pushButton_AddToBatch";

    // Walks the focus chain once around, from the type box back to it. It keeps only the named
    // widgets, at their first visit, so other widgets in the chain do not affect the comparison.
    QStringList chain;
    QWidget *widget = child<QComboBox>(expected.first());
    do {
        if (expected.contains(widget->objectName()) && !chain.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != child<QComboBox>(expected.first()));
    QCOMPARE(chain, expected);
}

void TestQtLINBuilder::initialSizeShowsEveryBoxWhole()
{
    // The dialog must open at exactly this size.
    QCOMPARE(m_dialog->size(), QSize(701, 189));
    QList<QWidget *> boxes{child<QComboBox>(QStringLiteral("comboBox_Type"))};
    for (QSpinBox *box : m_dialog->findChildren<QSpinBox *>())
        boxes << box;
    // Each box must be at least as tall as its size hint, so none is cut off at the opening size.
    for (QWidget *box : boxes)
        QVERIFY2(box->height() >= box->sizeHint().height(), qPrintable(box->objectName()));
}

void TestQtLINBuilder::screenshot()
{
    dataBox(1)->setValue(0x12);
    dataBox(2)->setValue(0x34);
    dataBox(4)->setValue(0xFF);
    child<QSpinBox>(QStringLiteral("spinBox_Id"))->setValue(0x3C);
    child<QSpinBox>(QStringLiteral("spinBox_Chk"))->setValue(0x5A);
    QVERIFY(!saveScreenshot(m_dialog, QStringLiteral("qtlinbuilder")).isEmpty());
    // The second shot shows the same values with TX selected, where the value boxes are disabled.
    child<QComboBox>(QStringLiteral("comboBox_Type"))->setCurrentIndex(kTx);
    QVERIFY(!saveScreenshot(m_dialog, QStringLiteral("qtlinbuilder_tx")).isEmpty());
}

VOLTARIS_TEST_MAIN("qtlinbuilder", TestQtLINBuilder)
#include "tst_qtlinbuilder.moc"
