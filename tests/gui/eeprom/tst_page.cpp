// The EEPROM page and its tree view, with each shipped chip's description as
// its plug-in file hands it out: the tree's layout, the row commands and
// colours, the WRITE button, and what the view reports about check boxes.

#include "testregistry.h"
#include "rowcolours.h"
#include "eeprompagebench.h"
#include "eepromitems.h"
#include "menuactions.h"
#include "nulldevice.h"

#include "eeprom/model_delegate.h"
#include "eeprom/model_eeprom_root.h"
#include "eeprom/qteepromwidget.h"
#include "eeprom/view_eeprom.h"
#include "templates/item_roles.h"

#include <QAction>
#include <QDomDocument>
#include <QHeaderView>
#include <QMetaMethod>
#include <QPushButton>
#include <QStandardItem>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// "name(type name, ...)" of the class's own signals and slots in declaration
// order, without the copies moc adds for default arguments.
QStringList declaredMethods(const QMetaObject &meta)
{
    QStringList methods;
    // methodOffset skips the methods inherited from base classes, so only the class's own signals,
    // slots and invokable methods are listed.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.attributes() & QMetaMethod::Cloned)
            continue;
        QStringList parameters;
        for (int p = 0; p < method.parameterCount(); ++p)
            parameters << QString::fromLatin1(method.parameterTypes().at(p) + ' ' + method.parameterNames().at(p));
        methods << QStringLiteral("%1(%2)").arg(QString::fromLatin1(method.name()), parameters.join(", "));
    }
    return methods;
}

bool hasNoBackground(const QStandardItem *item)
{
    // An item with no background set returns a default QBrush, whose style is Qt::NoBrush.
    return item->background().style() == Qt::NoBrush;
}

// Both columns of a row have this solid colour.
bool rowHasColour(const QStandardItem *parent, int row, const QColor &colour)
{
    for (int c = 0; c < 2; ++c) {
        const QBrush brush = parent->child(row, c)->background();
        // Any pattern other than a solid one fails, even when the colour matches.
        if (brush.style() != Qt::SolidPattern || brush.color() != colour)
            return false;
    }
    return true;
}

bool rowHasNoColour(const QStandardItem *parent, int row)
{
    return hasNoBackground(parent->child(row, 0)) && hasNoBackground(parent->child(row, 1));
}

// The register row and its field rows carry no colour.
bool registerRowUncoloured(const QStandardItem *row)
{
    // A register row is a child of a group item, so its parent is the group and its own row number
    // locates it there.
    if (!rowHasNoColour(row->parent(), row->row()))
        return false;
    for (int k = 0; k < row->rowCount(); ++k) {
        if (!rowHasNoColour(row, k))
            return false;
    }
    return true;
}

bool registerRowPending(const QStandardItem *row)
{
    if (!rowHasColour(row->parent(), row->row(), kPendingRow))
        return false;
    for (int k = 0; k < row->rowCount(); ++k) {
        // Field rows alternate colours: even positions such as 0 and 2 take the even colour, and
        // odd ones the odd colour.
        if (!rowHasColour(row, k, k % 2 == 0 ? kPendingEvenField : kPendingOddField))
            return false;
    }
    return true;
}

QDomElement parsed(const QString &xml, QDomDocument &document)
{
    // The result of setContent is ignored. Text that does not parse leaves the document without an
    // element, and the element returned is then null. The caller owns the document and keeps it
    // alive while the element is in use.
    document.setContent(xml);
    return document.documentElement();
}

} // namespace

// init builds a fresh page before every test function and cleanup destroys it afterwards. model
// and view stay valid only in between.
class TestEepromPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void treeOfEachChip_data();
    void treeOfEachChip();
    void columnWidthsFollowTheView();
    void declaredSignalsAndSlots();

    void selectAllPaintsPending();
    void selectNoneRemovesEveryColour();
    void clearAllZeroesAndUnchecks();
    void partiallyCheckedRowKeepsItsColour();
    void toggledCheckBoxRepaintsEveryRow();

    void viewReportsRegisterRows();
    void arrowOntoRegisterRowReports();

    void writeButtonFollowsVerifyOption_data();
    void writeButtonFollowsVerifyOption();
    void lockBitDisablesWrite();

    void descriptionOfNeitherDialectEmptiesTheTree_data();
    void descriptionOfNeitherDialectEmptiesTheTree();

private:
    void loadChip(const QString &file);
    // This finds push buttons only. WRITE and READ are tool buttons, so the tests look those up
    // separately.
    QPushButton *button(const char *name) { return page->findChild<QPushButton *>(QLatin1String(name)); }

    std::unique_ptr<EepromPageBench> bench;
    StartOptions options;
    std::unique_ptr<QtEEPROMWidget> page;
    model_eeprom_root *model = nullptr;
    view_eeprom *view = nullptr;
};

void TestEepromPage::initTestCase()
{
    bench = std::make_unique<EepromPageBench>();
}

void TestEepromPage::init()
{
    page = std::make_unique<QtEEPROMWidget>(&options);
    model = EepromPageBench::model(*page);
    view = EepromPageBench::view(*page);
    QVERIFY(model);
}

void TestEepromPage::cleanup()
{
    page.reset();
}

void TestEepromPage::loadChip(const QString &file)
{
    QVERIFY(page->apply_mapping(EepromPageBench::description(requireShippedChip(file))));
    QVERIFY(model->rowCount() > 0);
}

void TestEepromPage::treeOfEachChip_data()
{
    QTest::addColumn<QString>("file");
    // Each shipped chip gives one data row, named after its plug-in, so a failure names the chip.
    for (const ShippedChip &chip : shippedChips())
        QTest::newRow(qPrintable(chip.plugin.name)) << chip.plugin.file;
}

void TestEepromPage::treeOfEachChip()
{
    QFETCH(QString, file);
    loadChip(file);
    page->resize(650, 740);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));

    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Register"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
    QStandardItem *group = model->item(0);
    // Every chip is expected to start with the same first register row, whose value shows 0x00.
    QCOMPARE(group->child(0, 0)->text(), QStringLiteral("Address #0 (Sec. 0)"));
    QCOMPARE(group->child(0, 1)->text(), QStringLiteral("0x00"));

    int registerRows = 0;
    for (int g = 0; g < model->rowCount(); ++g) {
        const QModelIndex groupIndex = model->index(g, 0);
        // Group rows span both columns, while register and field rows never do. All rows are
        // expanded and 15 pixels high.
        QVERIFY(view->isFirstColumnSpanned(g, QModelIndex()));
        QVERIFY(view->isExpanded(groupIndex));
        QCOMPARE(view->visualRect(groupIndex).height(), 15);
        // The loop's increment counts each register row, so the total can be compared with the
        // number of check box entries.
        for (int r = 0; r < model->rowCount(groupIndex); ++r, ++registerRows) {
            const QModelIndex row = model->index(r, 0, groupIndex);
            QVERIFY(!view->isFirstColumnSpanned(r, groupIndex));
            QVERIFY(view->isExpanded(row));
            QCOMPARE(view->visualRect(row).height(), 15);
            for (int k = 0; k < model->rowCount(row); ++k) {
                QVERIFY(!view->isFirstColumnSpanned(k, row));
                QCOMPARE(view->visualRect(model->index(k, 1, row)).height(), 15);
            }
        }
    }
    // There is one check box entry for each register row across all groups.
    QCOMPARE(registerRows, model->get_checkbox_maps().size());
}

// The widths come from the view's width less its margin on both sides.
void TestEepromPage::columnWidthsFollowTheView()
{
    loadChip("pluginKVR2730");
    QWidget window;
    // A second view on the same model, placed with a fixed geometry, so its width does not depend
    // on the page's layout.
    view_eeprom placed(&window);
    placed.setModel(model);
    placed.setGeometry(10, 10, 1007, 400);
    window.resize(1100, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(placed.header()->sectionSize(0), 296);
    QCOMPARE(placed.header()->sectionSize(1), 681);

    // With 10 pixels of margin per side, as the step from 520 to 500 below implies, 487 remains.
    // Three tenths of that is 146.1, which truncates to 146.
    placed.resize(507, 400);
    QCOMPARE(placed.header()->sectionSize(0), 146);
    QCOMPARE(placed.header()->sectionSize(1), 336);

    // The double product of 0.3 and 500 is 150.
    placed.resize(520, 400);
    QCOMPARE(placed.header()->sectionSize(0), 150);
    QCOMPARE(placed.header()->sectionSize(1), 345);
}

// Other parts connect to these by name and signature; the transfer slots are
// declared for the transfers to come.
void TestEepromPage::declaredSignalsAndSlots()
{
    // The lists are compared in order. Since cloned entries are skipped, a default argument adds
    // no extra entry.
    QCOMPARE(declaredMethods(QtEEPROMWidget::staticMetaObject),
             (QStringList{"modelEEPROMDataUpdated(int pos_frame)",
                          "onEepromProgressChanged(int min, int max, int cur)",
                          "onEepromThreadFinished()", "onEepromEntryFailed()", "onEepromWaitTimeout()",
                          "onEepromLowVoltage()", "slot_Verification_failed(ushort address)",
                          "onViewCheckboxToggled(int type, QModelIndex pos)",
                          "on_pushButton_SelectAll_clicked()", "on_pushButton_SelectNone_clicked()",
                          "on_pushButton_ReadSelected_clicked()", "pushButton_WriteOnlySelected_triggered()",
                          "pushButton_WriteAndVerifySelected_clicked()", "on_toolButton_saveNVMDump_clicked()",
                          "on_toolButton_loadNVMDump_clicked()", "on_pushButton_clearInput_clicked()",
                          "on_pushButton_WriteSelected_clicked()"}));
    QCOMPARE(declaredMethods(view_eeprom::staticMetaObject),
             (QStringList{"checkboxFrameToggled(int type, QModelIndex pos)", "setSpanSlot(QModelIndex parent)"}));
    QCOMPARE(declaredMethods(model_delegate::staticMetaObject),
             (QStringList{"fieldDataUpdated(int pos_group, int pos_row)", "emit_CommitData()"}));
}

void TestEepromPage::selectAllPaintsPending()
{
    loadChip("pluginKVR2745_2");
    // SelectAll is expected to check every register row and to paint it and its field rows
    // Pending.
    button("pushButton_SelectAll")->click();
    const QList<QStandardItem *> rows = EepromItems::registerRows(*model);
    QVERIFY(!rows.isEmpty());
    for (QStandardItem *row : rows) {
        QCOMPARE(row->checkState(), Qt::Checked);
        QVERIFY2(registerRowPending(row), qPrintable(row->text()));
    }
    for (const t_checkbox_entry &entry : model->get_checkbox_maps())
        QCOMPARE(entry.checked, 1);
}

void TestEepromPage::selectNoneRemovesEveryColour()
{
    loadChip("pluginKVR2760");
    button("pushButton_SelectAll")->click();
    button("pushButton_SelectNone")->click();
    for (QStandardItem *row : EepromItems::registerRows(*model)) {
        QCOMPARE(row->checkState(), Qt::Unchecked);
        QVERIFY2(registerRowUncoloured(row), qPrintable(row->text()));
    }
}

void TestEepromPage::clearAllZeroesAndUnchecks()
{
    loadChip("pluginKVR2745_2");
    for (int i = 0; i < model->get_byte_count(); ++i)
        model->set_byte_at(i, uchar(0x11 + 3 * i));
    model->update_items(-1);
    button("pushButton_SelectAll")->click();
    // One row is painted Failed as well, so Clear must also remove a state colour and not only the
    // Pending one.
    page->paint_row_state(QtEEPROMWidget::Failed, 0, 1);

    button("pushButton_clearInput")->click();
    for (QStandardItem *row : EepromItems::registerRows(*model)) {
        QCOMPARE(row->checkState(), Qt::Unchecked);
        QCOMPARE(row->parent()->child(row->row(), 1)->text(), QStringLiteral("0x00"));
        QVERIFY2(registerRowUncoloured(row), qPrintable(row->text()));
    }
    // Every byte the model holds must be zero, not only the bytes the rows display.
    QCOMPARE(EepromItems::bytes(*model), QVector<uchar>(model->get_byte_count(), 0));
}

void TestEepromPage::partiallyCheckedRowKeepsItsColour()
{
    loadChip("pluginKVR2730");
    button("pushButton_SelectAll")->click();
    page->paint_row_state(QtEEPROMWidget::Failed, 0, 0);
    QStandardItem *partial = model->item(0)->child(0, 0);
    // The row left partially checked is expected to keep its Failed colour through the repaint
    // that follows.
    partial->setCheckState(Qt::PartiallyChecked);

    // Row 1 is still checked from SelectAll, so the repaint turns it Pending.
    page->onViewCheckboxToggled(RegisterItem);
    QVERIFY(rowHasColour(model->item(0), 0, kFailedRow));
    QVERIFY(registerRowPending(model->item(0)->child(1, 0)));

    // Painting the Cleared state over the partially checked row is expected to leave its Failed
    // colour in place.
    page->paint_row_state(QtEEPROMWidget::Cleared, 0, 0);
    QVERIFY(rowHasColour(model->item(0), 0, kFailedRow));
}

// Space toggles the current row's check box; every checked row turns Pending
// at once, also one painted Failed before, and the unchecked one loses its colour.
void TestEepromPage::toggledCheckBoxRepaintsEveryRow()
{
    loadChip("pluginKVR2760");
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QStandardItem *group = model->item(0);
    group->child(0, 0)->setCheckState(Qt::Checked);
    group->child(1, 0)->setCheckState(Qt::Checked);
    // Both rows are Failed first, so row 0 has to be repainted from Failed to Pending.
    page->paint_row_state(QtEEPROMWidget::Failed, 0, 0);
    page->paint_row_state(QtEEPROMWidget::Failed, 0, 1);

    view->setCurrentIndex(group->child(1, 0)->index());
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(group->child(1, 0)->checkState(), Qt::Unchecked);
    QVERIFY(registerRowPending(group->child(0, 0)));
    QVERIFY(registerRowUncoloured(group->child(1, 0)));
    // Row 2 was never checked and stays uncoloured.
    QVERIFY(registerRowUncoloured(group->child(2, 0)));
}

void TestEepromPage::viewReportsRegisterRows()
{
    loadChip("pluginKVR2730");
    page->resize(650, 740);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QSignalSpy toggled(view, &view_eeprom::checkboxFrameToggled);
    const QModelIndex groupIndex = model->index(0, 0);
    const QModelIndex registerValue = model->index(1, 1, groupIndex);
    const QModelIndex field = model->index(0, 0, model->index(1, 0, groupIndex));

    // Left clicks on a group row and on a field row must not report anything.
    for (const QModelIndex &silent : {groupIndex, field}) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(silent).center());
        QCOMPARE(toggled.size(), 0);
    }
    // A right click on a register row's value cell reports once, with RegisterItem and the clicked
    // index in column 1.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, view->visualRect(registerValue).center());
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(toggled.at(0).at(0).toInt(), int(RegisterItem));
    QCOMPARE(toggled.at(0).at(1).value<QModelIndex>(), registerValue);
}

void TestEepromPage::arrowOntoRegisterRowReports()
{
    loadChip("pluginKVR2730");
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    const QModelIndex firstRow = model->index(0, 0, model->index(0, 0));
    const QModelIndex lastFieldOfFirstRow = model->index(model->rowCount(firstRow) - 1, 0, firstRow);
    view->setCurrentIndex(lastFieldOfFirstRow);
    QSignalSpy toggled(view, &view_eeprom::checkboxFrameToggled);

    // Moving down from the last field of row 0 onto register row 1 reports that row's column-0
    // index. Being reported does not check the row.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(toggled.at(0).at(1).value<QModelIndex>(), model->index(1, 0, model->index(0, 0)));
    QCOMPARE(model->item(0)->child(1, 0)->checkState(), Qt::Unchecked);

    // The next Down leaves the register row and is not reported.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(toggled.size(), 1);
}

void TestEepromPage::writeButtonFollowsVerifyOption_data()
{
    QTest::addColumn<bool>("verify");
    QTest::addColumn<QString>("action");
    QTest::newRow("write") << false << "&WRITE";
    QTest::newRow("write and verify") << true << "&WRITE + VERIFY";
}

void TestEepromPage::writeButtonFollowsVerifyOption()
{
    QFETCH(bool, verify);
    QFETCH(QString, action);
    StartOptions verifyOptions;
    // The page reads this option when it is built, so each data row constructs its own page and
    // options.
    verifyOptions.eepromVerify = verify ? 1 : 0;
    QtEEPROMWidget verifyPage(&verifyOptions);

    auto *write = verifyPage.findChild<QToolButton *>(QStringLiteral("pushButton_WriteSelected"));
    QCOMPARE(write->defaultAction()->text(), action);
    // The button shows the action's text without the '&' mnemonic marker. The copy is needed
    // because remove changes the string in place.
    QCOMPARE(write->text(), QString(action).remove(QLatin1Char('&')));
    QCOMPARE(write->popupMode(), QToolButton::MenuButtonPopup);
    // Both choices stay in the menu whichever one is the default.
    QCOMPARE(MenuActions::menuTexts(*write), (QStringList{"&WRITE", "&WRITE + VERIFY"}));
}

void TestEepromPage::lockBitDisablesWrite()
{
    auto *write = page->findChild<QToolButton *>(QStringLiteral("pushButton_WriteSelected"));
    auto *read = page->findChild<QToolButton *>(QStringLiteral("pushButton_ReadSelected"));
    NullDevice locked;
    locked.nvm_locked = true;
    NullDevice unlocked;

    // The locked device comes first and the unlocked one after, so the check also covers WRITE
    // being enabled again.
    page->set_device(&locked);
    QVERIFY(!write->isEnabled());
    QCOMPARE(write->toolTip(), QStringLiteral("NVM lock bit is set"));
    // The lock disables only WRITE; READ stays usable.
    QVERIFY(read->isEnabled());

    page->set_device(&unlocked);
    QVERIFY(write->isEnabled());
    QCOMPARE(write->toolTip(), QString());
}

void TestEepromPage::descriptionOfNeitherDialectEmptiesTheTree_data()
{
    QTest::addColumn<QString>("description");
    QTest::newRow("EEPROMContent without a Field") << "<EEPROMContent><BLOCK/></EEPROMContent>";
    QTest::newRow("HSFRFILE without a BLOCK") << "<HSFRFILE><Field/></HSFRFILE>";
    QTest::newRow("a missing description") << "";
}

// Rows of the previous chip must not stay selectable: a later WRITE would
// program them into the chip now bound.
void TestEepromPage::descriptionOfNeitherDialectEmptiesTheTree()
{
    QFETCH(QString, description);
    loadChip("pluginKVR2730");
    // Selecting everything first means any check box entry left over from the previous chip would
    // be caught below.
    button("pushButton_SelectAll")->click();

    QDomDocument document;
    // Each of the three descriptions matches neither dialect, so apply_mapping must fail and must
    // empty the tree and the check box entries.
    QVERIFY(!page->apply_mapping(parsed(description, document)));
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->get_group_count(), 0);
    QVERIFY(model->get_checkbox_maps().isEmpty());
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp file.
VOLTARIS_TEST_MAIN("page", TestEepromPage)
#include "tst_page.moc"
