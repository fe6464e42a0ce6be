// The LIN page without the bus: a new page, reading a frame description,
// which buttons a checked frame enables, the views' columns and spans, the
// docks, and a screenshot of the page with a chip's frames.

#include "testregistry.h"
#include "linpagebench.h"
#include "screenshot.h"

#include "lin/model_lin_batch.h"
#include "lin/model_lin_root.h"
#include "lin/qtlinwidget.h"
#include "lin/view_batch.h"
#include "lin/view_lin.h"
#include "templates/item_roles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QDomDocument>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Object names of the send, clear and to-batch buttons of the RX pane and of the TX pane. The
// checks look each one up with findChild, so these names must match the page's widget names
// exactly.
const QStringList kRxButtons{"toolButton_RXSend", "pushButton_RXClear", "pushButton_RxToBatch"};
const QStringList kTxButtons{"toolButton_TXSend", "pushButton_TXClear", "pushButton_TxToBatch"};

// Builds a description with a single RX frame and no TX frames under an opening tag that the
// caller supplies, so each linSettingText row varies only the root's attributes. The returned
// element points into `document`, so the caller's document must stay alive while the element is
// used.
QDomElement descriptionRoot(QDomDocument &document, const QString &rootTag)
{
    document.setContent(rootTag + QStringLiteral("<RxFrames><Frame name=\"R\" id=\"0x10\" bytes=\"1\"/></RxFrames>"
                                                 "<TxFrames/></LinFrameDescription>"));
    return document.documentElement();
}

// Collects the text of each top-level row, one entry per frame, in row order. An empty model gives
// an empty list.
QStringList frameTexts(const model_lin_root &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.item(row)->text();
    return texts;
}

} // namespace

class TestLinPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newPage();
    void readingADescription();
    void linSettingText_data();
    void linSettingText();
    void checkedFrameEnablesItsPaneButtons();
    void keyboardAndOtherRowsLeaveTheButtons();
    void columnWidths_data();
    void columnWidths();
    void batchRowsSpanWhenTheyHaveOneText();
    void docks();

    void screenshotWithFrames();

private:
    void showPage();
    bool enabled(const QStringList &names);
    bool disabled(const QStringList &names);

    // The bench is built once for the whole run and supplies device descriptions. The page is
    // rebuilt in init and destroyed in cleanup, so no check or dock state carries from one test
    // function into the next.
    std::unique_ptr<LinPageBench> bench;
    std::unique_ptr<QtLINWidget> page;
};

void TestLinPage::initTestCase()
{
    bench = std::make_unique<LinPageBench>();
}

void TestLinPage::init()
{
    page = std::make_unique<QtLINWidget>();
}

void TestLinPage::cleanup()
{
    page.reset();
}

void TestLinPage::showPage()
{
    // Sizes and shows the page, then waits until its window is active, so clicks and visibility
    // checks act on a mapped window.
    page->resize(875, 703);
    page->show();
    QApplication::setActiveWindow(page.get());
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
}

// True only when every named widget is enabled, and an empty list gives true. disabled is the
// mirror case, so a pane with some buttons on and some off fails both helpers.
bool TestLinPage::enabled(const QStringList &names)
{
    for (const QString &name : names) {
        if (!page->findChild<QWidget *>(name)->isEnabled())
            return false;
    }
    return true;
}

bool TestLinPage::disabled(const QStringList &names)
{
    for (const QString &name : names) {
        if (page->findChild<QWidget *>(name)->isEnabled())
            return false;
    }
    return true;
}

void TestLinPage::newPage()
{
    showPage();
    // A fresh page has no description and no device: both docks and the honeypots button are
    // hidden, the TX error label reads "-", all six pane buttons and logging are off, and no
    // device is bound.
    QVERIFY(LinPageBench::dock(*page, "dockWidget_Batch")->isHidden());
    QVERIFY(LinPageBench::dock(*page, "dockWidget_honeypots")->isHidden());
    QVERIFY(page->findChild<QPushButton *>("pushButton_honeypots")->isHidden());
    QCOMPARE(page->findChild<QLabel *>("label_TXerror")->text(), QStringLiteral("-"));
    QVERIFY(disabled(kRxButtons + kTxButtons));
    const auto *logging = page->findChild<QCheckBox *>("checkBox_enableLogging");
    QVERIFY(!logging->isEnabled());
    QVERIFY(!logging->isChecked());
    QCOMPARE(page->get_device(), nullptr);

    // Only the RX send menu has a third action, for the sleep frame. Its default action starts as
    // "Send once".
    QStringList rxMenu, txMenu;
    for (QAction *action : LinPageBench::button(*page, "toolButton_RXSend")->menu()->actions())
        rxMenu << action->text();
    for (QAction *action : LinPageBench::button(*page, "toolButton_TXSend")->menu()->actions())
        txMenu << action->text();
    QCOMPARE(rxMenu, (QStringList{"Send once", "Send cyclic", "Send SLEEP"}));
    QCOMPARE(txMenu, (QStringList{"Send once", "Send cyclic"}));
    QCOMPARE(LinPageBench::button(*page, "toolButton_RXSend")->defaultAction()->text(), QStringLiteral("Send once"));
    QCOMPARE(LinPageBench::model(LinPageBench::txView(*page))->columnCount(), 5);
}

// The frame rows start unchecked, span the view and show every row below them.
void TestLinPage::readingADescription()
{
    // The spy is attached before read_mapping so that it catches the single linsetting emission
    // made while reading.
    QSignalSpy setting(page.get(), &QtLINWidget::sig_set_label_linsetting);
    QDomElement root = LinPageBench::linDescription(bench->device("pluginKVR2730"));
    QVERIFY(page->read_mapping(root));

    QCOMPARE(setting.size(), 1);
    QCOMPARE(setting.at(0).at(0).toString(), QStringLiteral("B12, Alternator 1, VDA-A"));
    const model_lin_root &rx = *LinPageBench::model(LinPageBench::rxView(*page));
    const model_lin_root &tx = *LinPageBench::model(LinPageBench::txView(*page));
    // Each frame row reads as the frame name, " - " and the hex identifier.
    QCOMPARE(frameTexts(rx), QStringList{"RX - 0xE9"});
    QCOMPARE(frameTexts(tx), (QStringList{"TX1 - 0x11", "TX2 - 0x92", "TX3 - 0x55"}));
    QCOMPARE(rx.item(0)->checkState(), Qt::Unchecked);
    view_lin *view = LinPageBench::rxView(*page);
    QVERIFY(view->isFirstColumnSpanned(0, QModelIndex()));
    // Row 0 under the frame is its first data byte. Column 1 holds the byte's value, which is 0x0
    // before anything is sent or received.
    const QModelIndex firstByte = rx.index(0, 0, rx.index(0, 0));
    QCOMPARE(firstByte.data().toString(), QStringLiteral("Byte 0"));
    QCOMPARE(rx.index(0, 1, rx.index(0, 0)).data().toString(), QStringLiteral("0x0"));
    QVERIFY(view->isExpanded(rx.index(0, 0)));
    QVERIFY(view->isExpanded(firstByte));

    // Reading the same description a second time replaces the frames instead of appending them, so
    // TX has 3 rows, not 6.
    QVERIFY(page->read_mapping(root));
    QCOMPARE(frameTexts(tx).size(), 3);
}

void TestLinPage::linSettingText_data()
{
    // Each row gives the opening root tag and the label text expected from it. A missing
    // linsetting yields "unknown", an empty one passes through as an empty string, and a named one
    // passes through unchanged.
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("text");

    QTest::newRow("no linsetting") << "<LinFrameDescription version=\"1.0\">" << "unknown";
    QTest::newRow("empty linsetting") << "<LinFrameDescription version=\"1.0\" linsetting=\"\">" << "";
    QTest::newRow("named") << "<LinFrameDescription linsetting=\"A1, Alternator 2\">" << "A1, Alternator 2";
}

void TestLinPage::linSettingText()
{
    QFETCH(QString, root);
    QFETCH(QString, text);

    QDomDocument document;
    QDomElement element = descriptionRoot(document, root);
    QSignalSpy setting(page.get(), &QtLINWidget::sig_set_label_linsetting);
    QVERIFY(page->read_mapping(element));
    QCOMPARE(setting.size(), 1);
    QCOMPARE(setting.at(0).at(0).toString(), text);
    // The frame is read the same way whatever the root's attributes are.
    QCOMPARE(frameTexts(*LinPageBench::model(LinPageBench::rxView(*page))), QStringList{"R - 0x10"});
}

void TestLinPage::checkedFrameEnablesItsPaneButtons()
{
    QDomElement root = LinPageBench::linDescription(bench->device("pluginKVR2730"));
    page->read_mapping(root);
    showPage();
    view_lin *rx = LinPageBench::rxView(*page);
    view_lin *tx = LinPageBench::txView(*page);

    // Checking the RX frame enables only the RX pane's buttons; the TX pane stays disabled.
    LinPageBench::clickCheckBox(*rx, LinPageBench::model(rx)->index(0, 0));
    QCOMPARE(LinPageBench::model(rx)->item(0)->checkState(), Qt::Checked);
    QVERIFY(enabled(kRxButtons));
    QVERIFY(disabled(kTxButtons));

    // Checks TX rows 1 and 2, then unchecks row 1. Row 2 is still checked and the TX buttons are
    // on, so enabling follows whether any frame is checked, not the last click.
    LinPageBench::clickCheckBox(*tx, LinPageBench::model(tx)->index(1, 0));
    LinPageBench::clickCheckBox(*tx, LinPageBench::model(tx)->index(2, 0));
    LinPageBench::clickCheckBox(*tx, LinPageBench::model(tx)->index(1, 0));
    QVERIFY(enabled(kTxButtons));

    // Unchecking the only checked RX frame turns the RX buttons off and leaves TX on, because each
    // pane follows only its own checks.
    LinPageBench::clickCheckBox(*rx, LinPageBench::model(rx)->index(0, 0));
    QCOMPARE(LinPageBench::model(rx)->item(0)->checkState(), Qt::Unchecked);
    QVERIFY(disabled(kRxButtons));
    QVERIFY(enabled(kTxButtons));
}

// Only a mouse release over a frame row looks at the check boxes again.
void TestLinPage::keyboardAndOtherRowsLeaveTheButtons()
{
    QDomElement root = LinPageBench::linDescription(bench->device("pluginKVR2730"));
    page->read_mapping(root);
    showPage();
    view_lin *rx = LinPageBench::rxView(*page);
    const model_lin_root &model = *LinPageBench::model(rx);
    const QModelIndex frameRow = model.index(0, 0);

    // Space toggles the check from the keyboard. The state becomes Checked, yet the buttons stay
    // disabled because no mouse release over a frame row happened.
    rx->setFocus();
    rx->setCurrentIndex(frameRow);
    QTest::keyClick(rx, Qt::Key_Space);
    QCOMPARE(model.item(0)->checkState(), Qt::Checked);
    QVERIFY(disabled(kRxButtons));

    // Clicks on a byte row and on a field row below it also leave the buttons off, even though the
    // frame above them is checked.
    const QModelIndex byteRow = model.index(0, 0, frameRow);
    QTest::mouseClick(rx->viewport(), Qt::LeftButton, {}, rx->visualRect(byteRow).center());
    const QModelIndex fieldRow = model.index(0, 0, byteRow);
    QTest::mouseClick(rx->viewport(), Qt::LeftButton, {}, rx->visualRect(fieldRow).center());
    QVERIFY(disabled(kRxButtons));

    // A release over the frame row itself makes the page read the checks again, and the RX buttons
    // now follow the Checked state set by the key.
    QTest::mouseClick(rx->viewport(), Qt::LeftButton, {}, rx->visualRect(frameRow).center());
    QVERIFY(enabled(kRxButtons));
}

void TestLinPage::columnWidths_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("expected");

    // Expected column widths for each column count and counted width, covering a wide and a narrow
    // view.
    QTest::newRow("two columns, 1001") << 2 << 1001 << QList<int>{300, 690};
    QTest::newRow("five columns, 1001") << 5 << 1001 << QList<int>{300, 300, 113, 113, 113};
    QTest::newRow("two columns, 500") << 2 << 500 << QList<int>{149, 344};
}

// The width counted is the view's minus twice its offset in its parent.
void TestLinPage::columnWidths()
{
    QFETCH(int, columns);
    QFETCH(int, width);
    QFETCH(QList<int>, expected);

    const QStringList headers = QStringList{"Field", "Value", "Flags", "Min", "Max"}.mid(0, columns);
    // Only the header count matters here: it sets how many columns get widths. The other texts
    // play no part in the widths.
    model_lin_root model(headers, {"{{273}}"}, {"Byte {{296}}"}, {"{{278}}"}, LinFrameTx);
    QWidget holder;
    // The holder is 100 pixels wider than the counted width, so the view fits inside it.
    holder.resize(width + 100, 300);
    view_lin view(&holder);
    view.setModel(&model);
    const int offset = 10;
    // The view is placed at x = 10 and made `width` + 20 wide. Taking off twice the offset leaves
    // exactly `width` to share out, for example 1021 - 2 * 10 = 1001.
    view.setGeometry(offset, 0, width + 2 * offset, 200);
    holder.show();
    // The widths are read only after the holder is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&holder));

    QList<int> widths;
    for (int c = 0; c < columns; ++c)
        widths << view.columnWidth(c);
    QCOMPARE(widths, expected);
}

void TestLinPage::batchRowsSpanWhenTheyHaveOneText()
{
    // The batch view and its model already exist on a page that has read no description.
    auto *view = page->findChild<view_batch *>("view_tree_batch");
    auto *batch = qobject_cast<model_lin_batch *>(view->model());
    // The batch leaves records inserted from outside to their owner.
    LIN_FRAME_t frame;
    // The frame and the delay live on this stack frame, and the batch does not take ownership of
    // them.
    frame.id = 0x10;
    LIN_DELAY_t delay;
    delay.delay = 25;
    // The frame goes in row 0 and the delay in row 1. A delay row has one text, "Delay: 25 ms", so
    // only that row spans the columns.
    batch->insert_frame(0, &frame);
    batch->insert_delay(1, &delay);

    QCOMPARE(batch->item(1)->text(), QStringLiteral("Delay: 25 ms"));
    QVERIFY(!view->isFirstColumnSpanned(0, QModelIndex()));
    QVERIFY(view->isFirstColumnSpanned(1, QModelIndex()));
    // The page is destroyed before `frame` and `delay` go out of scope, so the batch never holds
    // their addresses after this function returns.
    page.reset();
}

// Showing a hidden batch dock floats it; a dock already shown stays where it is.
void TestLinPage::docks()
{
    showPage();
    QDockWidget *batch = LinPageBench::dock(*page, "dockWidget_Batch");
    // The first showBatch on the hidden dock shows it floating; hideBatch hides it again.
    page->showBatch();
    QVERIFY(batch->isVisible());
    QVERIFY(batch->isFloating());
    page->hideBatch();
    QVERIFY(batch->isHidden());

    // The dock is docked and shown by hand. Calling showBatch again keeps it visible and leaves it
    // docked.
    batch->setFloating(false);
    batch->show();
    page->showBatch();
    QVERIFY(batch->isVisible());
    QVERIFY(!batch->isFloating());

    QDockWidget *honeypots = LinPageBench::dock(*page, "dockWidget_honeypots");
    // The honeypots dock is only checked for showing and hiding, not for floating.
    page->showHoneypots();
    QVERIFY(honeypots->isVisible());
    page->hideHoneypots();
    QVERIFY(honeypots->isHidden());
}

// The batch dock docked beside the frames, as a user who docked it sees it.
void TestLinPage::screenshotWithFrames()
{
    // Uses a second plug-in's description, read before the page is shown.
    QDomElement root = LinPageBench::linDescription(bench->device("pluginKVR2760"));
    page->read_mapping(root);
    showPage();
    // The page is enlarged after showPage, and the first RX frame is checked so the RX buttons
    // appear enabled in the picture.
    page->resize(1400, 860);
    LinPageBench::clickCheckBox(*LinPageBench::rxView(*page), LinPageBench::model(LinPageBench::rxView(*page))->index(0, 0));
    page->showBatch();
    LinPageBench::dock(*page, "dockWidget_Batch")->setFloating(false);
    // The short wait lets the page lay itself out again after the dock is docked, before the
    // picture is taken.
    QTest::qWait(50);
    QVERIFY(enabled(kRxButtons));
    // A non-empty result from saveScreenshot counts as saved.
    QVERIFY(!saveScreenshot(page.get(), QStringLiteral("lin-page")).isEmpty());
}

// Registers the class under the name "page".
VOLTARIS_TEST_MAIN("page", TestLinPage)
#include "tst_page.moc"
